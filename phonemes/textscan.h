#pragma once
// The binding to the rules library RULES.DLL and its entry TextScan, which turns text into the
// phoneme string. The library is loaded, called and unloaded on every call.

#include "platform/windef.h"

// The entry: writes at most capacity - 1 characters of the phoneme string and a NUL, never
// cutting a group, and returns the length the whole string needs.
using TEXTSCANPROC = int (*)(LPCSTR text, LPSTR phonemes, int capacity);

// Writes the phoneme string of text into phonemes, a buffer of capacity bytes, and returns 1.
// When wholeLength is given it receives the length the whole string needs, so a caller whose
// buffer was too small can grow it and call again. On failure the routine has shown its
// message box, owned by owner, the buffer is unchanged, and the result is 0.
short CallTextScan(HWND owner, LPCSTR text, LPSTR phonemes, int capacity,
                   int* wholeLength = nullptr);
