#pragma once
// The pronunciation dictionary file: a RIFF form "DICT" holding an "INFO" chunk with the entry
// count as decimal text, then one chunk per entry, W000 to W999, each an entry text and its NUL.

#include "dictionary/entrylist.h"
#include "platform/windef.h"

constexpr int DICT_MAX_ENTRIES = 1000;

// The chunk id of entry index (0 to 999).
FOURCC DictChunkId(short index);

// Adds every entry of the file, in file order, to entries. A failed load leaves the entries read
// before the failure in the list.
short LoadDictionary(HWND dialog, const DictEntryList* entries, LPCSTR path);

// Writes the lines of entries, in list order, as the dictionary file. The file is rewritten
// beside itself and takes its place only when complete, so a failed save leaves it as it was.
short SaveDictionary(HWND dialog, const DictEntryList* entries, LPCSTR path);

// Looks word (a buffer of at least DICT_ENTRY_SIZE bytes) up; on a find, 1 with word replaced by
// the entry's replacement text. A missing file finds nothing, without a message.
short LookupWord(HWND owner, LPSTR word, LPCSTR path);
