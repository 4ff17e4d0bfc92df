// The import file of parlox-dict, any bytes: every entry it accepts is a word, a blank and a
// replacement that fits an entry buffer, and the accepted entries save and load back unchanged.

#include "cli/dict_text.h"
#include "dictionary/dictfile.h"
#include "dictionary/sortedentries.h"
#include "fuzz/fuzz_support.h"

#include <cstring>
#include <string>
#include <string_view>

using fuzz_support::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = fuzz_support::FuzzPath("import.dic");
    dict_cli::ImportResult imported =
        dict_cli::ParseImport(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!imported.error.empty())
        return 0;

    SortedEntries entries;
    for (const std::string& entry : imported.entries) {
        Require(entry.size() < static_cast<std::size_t>(DICT_ENTRY_SIZE));
        Require(entry.find('\0') == std::string::npos);
        std::size_t blank = entry.find(' ');
        Require(blank != std::string::npos && blank > 0 && blank + 1 < entry.size());
        AddEntry(entries, entry.c_str());
    }
    if (entries.lines.size() > static_cast<std::size_t>(DICT_MAX_ENTRIES))
        return 0;
    DictEntryList list = EntryListOf(entries);
    Require(SaveDictionary(0, &list, path.c_str()) == 1);
    SortedEntries loaded;
    DictEntryList loadedList = EntryListOf(loaded);
    Require(LoadDictionary(0, &loadedList, path.c_str()) == 1);
    Require(loaded.lines == entries.lines);
    Require(fuzz_support::TakeMessageCount() == 0);
    return 0;
}
