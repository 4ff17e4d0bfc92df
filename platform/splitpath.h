#pragma once
// The C library's path splitter. Paths have no drive here, so the drive part is always empty;
// the folder keeps its leading and trailing "/", the extension its dot.

#include "platform/windef.h"

// Each part buffer must hold SPLIT_PART_SIZE bytes; a part is cut to fit.
constexpr int SPLIT_PART_SIZE = 260;

void SplitPath(LPCSTR path, LPSTR drive, LPSTR folder, LPSTR baseName, LPSTR extension);
