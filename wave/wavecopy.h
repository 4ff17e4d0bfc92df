#pragma once
// Saving a copy of a wave: the copy is rebuilt from the source's first 16 format bytes and its
// "data" chunk, in the layout of the output wave; any other chunk of the source is left behind.

#include "platform/windef.h"

// 1 when the destination has been written completely and closed, 0 after a failure already
// reported to the user. A destination that already exists is replaced only by a complete copy:
// the copy is written beside it and takes its place at the end, so a failed copy leaves the old
// file as it was. A new destination is written in place.
int CopyWave(HWND owner, LPCSTR sourcePath, LPCSTR destinationPath);
