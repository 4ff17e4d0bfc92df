#pragma once
// How the program meets the window layer: the program defines its resources and WinMain; the
// layer's main() registers those resources, installs the window forms of the USER services and
// calls WinMain. Tests install the layer the same way after making their QApplication.

#include "platform/resource.h"
#include "platform/windef.h"

extern const platform::ResourceSet programResources;
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showState);

namespace platform {

struct UserBackend;

// Puts message boxes, beeps and cursors on the display; needs a QApplication.
void InstallWindowLayer();
// The display forms themselves, for a test that records what passes through them.
const UserBackend& WindowUserBackend();

}
