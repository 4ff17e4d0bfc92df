/*
 * Lets a vector of strings serve as a DictEntryList: the callbacks cast the context back to its
 * SortedEntries, and adding goes through AddEntry, which keeps the order.
 */
#include "dictionary/sortedentries.h"

#include "platform/kernel.h"

#include <algorithm>

namespace {

SortedEntries& Entries(void* context) { return *static_cast<SortedEntries*>(context); }

int GetCount(void* context) { return static_cast<int>(Entries(context).lines.size()); }

void GetText(void* context, int index, LPSTR buffer)
{
    lstrcpyn(buffer, Entries(context).lines.at(static_cast<std::size_t>(index)).c_str(), DICT_ENTRY_SIZE);
}

void AddString(void* context, LPCSTR text) { AddEntry(Entries(context), text); }

}

DictEntryList EntryListOf(SortedEntries& entries) { return {&entries, GetCount, GetText, AddString}; }

void AddEntry(SortedEntries& entries, LPCSTR text)
{
    // Finds the first line greater than text: with "a", "B" and "c" held, "b" goes in before "c".
    auto place =
        std::upper_bound(entries.lines.begin(), entries.lines.end(), text,
                         [](LPCSTR line, const std::string& other) { return lstrcmpi(line, other.c_str()) < 0; });
    entries.lines.insert(place, text);
}
