#pragma once
// Dictionary files in a fresh folder, built byte by byte where a test needs a file this program
// would not write, with the messages shown recorded.

#include "dictionary/dictfile.h"
#include "dictionary/sortedentries.h"
#include "platform/user.h"
#include "tests/support/message_log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace dictionary_testing {

using namespace std::string_literals;

// A RIFF chunk: id, little-endian size, data, and the pad byte after odd data.
inline std::string Chunk(const std::string& id, const std::string& data)
{
    std::string size(4, '\0');
    for (int i = 0; i < 4; ++i)
        size[i] = static_cast<char>((data.size() >> (8 * i)) & 0xFF);
    return id + size + data + (data.size() % 2 ? "\0"s : ""s);
}

inline std::string Form(const std::string& chunks) { return Chunk("RIFF", "DICT" + chunks); }

// The chunk id text of entry n as the file stores it.
inline std::string EntryId(int n)
{
    char id[8];
    std::snprintf(id, sizeof id, n < 10 ? "W00%d" : n < 100 ? "W0%d" : "W%d", n);
    return id;
}

// A dictionary file as this program writes it: count, then the entries in order.
inline std::string DictionaryBytes(const std::vector<std::string>& entries)
{
    std::string chunks = Chunk("INFO", std::to_string(entries.size()) + "\0"s);
    for (std::size_t n = 0; n < entries.size(); ++n)
        chunks += Chunk(EntryId(static_cast<int>(n)), entries[n] + "\0"s);
    return Form(chunks);
}

inline std::string WithPath(std::string message, const std::string& path)
{
    message.replace(message.find("%s"), 2, path);
    return message;
}

class DictionaryTest : public ::testing::Test {
protected:
    // An arrow to start from, so that a routine that leaves its wait cursor shows.
    DictionaryTest() { SetCursor(LoadCursor(0, IDC_ARROW)); }

    std::string Path(const char* name = "parlox.dic") const { return folder.file(name); }

    std::vector<std::string> Load(const std::string& path, short* result = nullptr)
    {
        SortedEntries entries;
        DictEntryList list = EntryListOf(entries);
        short loaded = LoadDictionary(0, &list, path.c_str());
        if (result)
            *result = loaded;
        return entries.lines;
    }

    short Save(const std::string& path, std::initializer_list<const char*> lines)
    {
        SortedEntries entries;
        for (const char* line : lines)
            AddEntry(entries, line);
        DictEntryList list = EntryListOf(entries);
        return SaveDictionary(0, &list, path.c_str());
    }

    testing_support::TempDir folder;
    testing_support::MessageLog log;
};

}
