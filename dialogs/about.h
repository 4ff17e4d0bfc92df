#pragma once
// The About box: the product's name, release and purpose, the program icon and the yak, whose
// sound plays when the user leaves the box with OK.

#include "platform/user.h"

// The dialog procedure of the template "ABOUT".
BOOL ABOUTMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Stops any sound that is playing, then plays "yak.wav" to its end.
void PlayAboutSound();
