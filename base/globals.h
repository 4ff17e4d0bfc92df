#pragma once
// The program's shared state: set up by the main window and read by every part of the program.

#include "platform/windef.h"

constexpr int PATH_SIZE = 260;

extern HINSTANCE hInstance;
extern HWND hwndMain;
extern short wavePresent;
extern char messageCaption[22];
extern char helpFile[20];
extern char scratchPath[PATH_SIZE];
