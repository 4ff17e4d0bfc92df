#pragma once
// Where the keyboard goes when a modal window (dialog, file chooser, message box) has ended: back
// to the window it was opened from, as on Windows, so that its menus and fields answer keys again
// without a click.

#include <QWidget>

namespace platform {

// Asks for the window to become active once the closing window's own events are through, unless
// another window has taken the keyboard meanwhile or a modal window is up.
void ReturnKeyboardTo(QWidget* window);

}
