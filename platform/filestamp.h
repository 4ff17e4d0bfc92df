#pragma once
// Telling whether a file has changed since it was last looked at: a stamp of which file a path
// leads to (found as opening it for reading finds it), its size and the time of its last change.
// A file written anew, replaced or made gets another stamp; a missing file has the empty stamp.

#include "platform/windef.h"

struct FILESTAMP {
    DWORD device[2];
    DWORD inode[2];
    DWORD size[2];
    DWORD changed[3]; // seconds (64 bits), nanoseconds
    bool operator==(const FILESTAMP&) const = default;
};

// Fills stamp for the file at path; FALSE (and the empty stamp) when there is none.
BOOL GetFileStamp(LPCSTR path, FILESTAMP* stamp);
