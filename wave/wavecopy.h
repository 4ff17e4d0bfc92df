#pragma once
// Saving a copy of a wave: the copy is rebuilt from the source's first 16 format bytes and its
// "data" chunk, in the layout of the output wave; any other chunk of the source is left behind.

#include "platform/windef.h"

// 1 when the destination has been written completely and closed, 0 after a failure already
// reported to the user. The copy is written beside the destination and takes its place only when
// complete: a failed copy leaves a destination that existed as it was, and creates none.
int CopyWave(HWND owner, LPCSTR sourcePath, LPCSTR destinationPath);
