#pragma once
// What the tests of the program's dialogs share: the program's resources as its module, a main
// window for the dialogs to centre over, and a running dialog's items read and used as the user
// does. Tests using it link dialog_test_support.

#include "platform/user.h"

#include <string>

namespace testing_support {

HINSTANCE ProgramInstance();
// A plain main window, shown, made once for the whole test program.
HWND DialogOwner();

std::string ItemText(HWND dialog, int id);
// Clicks the button with the mouse.
void Click(HWND dialog, int id);

}
