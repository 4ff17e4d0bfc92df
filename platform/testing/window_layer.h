#pragma once
// How a program meets the window layer: platform::Application installs the window forms of the
// USER services; tests install them the same way after making their QApplication.

namespace platform {

struct UserBackend;

// Puts message boxes, beeps and cursors on the display; needs a QApplication.
void InstallWindowLayer();
// The display forms themselves, for a test that records what passes through them.
const UserBackend& WindowUserBackend();

}
