#pragma once
// The waveform view: the output wave drawn in the main window's client area, fitted whole, with
// a frame, a dotted line at the silence level, a trace of the samples and a label with the path
// and the number of data bytes.

#include "platform/windef.h"

// Draws the wave at path into dc (a paint context of window, background mode TRANSPARENT).
// 1 when the picture is complete; 0 after a failure, which is reported through ReportFileError
// once per broken file: the paints that follow, until the file changes, draw what they can and
// say nothing more.
int DrawWaveform(HWND window, HDC dc, LPCSTR path);
