#pragma once
// The messages the program's own windows send one another.

#include "platform/user.h"

// Sent to the main window by a dialog that has made and played a new output wave, while the dialog
// is still open: the main window enables its wave commands.
constexpr UINT WM_WAVEMADE = WM_USER + 0x100;
