#pragma once
// Inside the window layer: a menu bar built from a menu resource, its items found by command id.

#include "platform/resource.h"
#include "platform/windef.h"

class QMenuBar;

namespace platform {

// Fills the bar from the template; choosing an item posts WM_COMMAND with its id to the window.
// Returns the menu's handle, valid until ForgetMenu; 0, with the bar left empty, when every menu
// handle is taken.
HMENU BuildMenu(QMenuBar* bar, const MenuTemplate& menu, HWND window);
void ForgetMenu(HMENU menu);

}
