#pragma once
// The Settings command of the main window.

#include "platform/windef.h"

// Loads the profile afresh, runs the Settings dialog over the owner, undoes a Cancel and writes
// all six keys whatever the result.
void EditSettings(HWND owner);
