#pragma once
// A sorted list of entry texts held in memory, for dictionaries kept without a window. Lines
// are placed as a sorted list box places them: in ascending order without regard to case, a new
// line after the lines equal to it.

#include "dictionary/entrylist.h"

#include <string>
#include <vector>

struct SortedEntries {
    std::vector<std::string> lines;
};

// The list as LoadDictionary and SaveDictionary take it; valid while entries lives.
DictEntryList EntryListOf(SortedEntries& entries);

void AddEntry(SortedEntries& entries, LPCSTR text);
