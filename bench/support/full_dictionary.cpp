/*
 * Builds numbered entries in memory, then writes them all with one save, whose result the caller
 * gets.
 */
#include "bench/support/full_dictionary.h"

#include "dictionary/dictfile.h"
#include "dictionary/sortedentries.h"

#include <cstdio>

short SaveFullDictionary(const std::string& path)
{
    SortedEntries entries;
    for (int n = 0; n < DICT_MAX_ENTRIES; ++n) {
        char entry[DICT_ENTRY_SIZE];
        // Padding keeps the words equally long: 7 gives WORD0007, its replacement ending in plain
        // 7.
        std::snprintf(entry, sizeof entry, "WORD%04d A REPLACEMENT OF SOME LENGTH %d", n, n);
        AddEntry(entries, entry);
    }
    DictEntryList list = EntryListOf(entries);
    return SaveDictionary(0, &list, path.c_str());
}
