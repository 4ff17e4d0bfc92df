// LoadDictionary on any file: every entry it hands over fits an entry buffer, a failure is always
// reported, success never is, and a dictionary that loads saves and loads again to the same list.

#include "dictionary/dictfile.h"
#include "fuzz/fuzz_support.h"

#include <cstring>
#include <string>
#include <vector>

using fuzz_support::Require;

namespace {

// Keeps lines in the order they are added, without sorting, so comparing two loads also checks the
// order of the entries in the file.
struct Lines {
    std::vector<std::string> texts;
    // Carries this object's own address as context, so a copied Lines would still work on the
    // original's texts.
    DictEntryList list{this, Count, Text, Add};

    static int Count(void* self) { return static_cast<int>(static_cast<Lines*>(self)->texts.size()); }
    static void Text(void* self, int index, LPSTR buffer)
    {
        const std::string& text = static_cast<Lines*>(self)->texts.at(static_cast<std::size_t>(index));
        Require(text.size() < DICT_ENTRY_SIZE);
        std::memcpy(buffer, text.c_str(), text.size() + 1);
    }
    static void Add(void* self, LPCSTR text)
    {
        // Looks at no more than 256 bytes, so a text without a NUL gives 256 and fails the next
        // check.
        std::size_t length = strnlen(text, DICT_ENTRY_SIZE);
        Require(length < DICT_ENTRY_SIZE);
        static_cast<Lines*>(self)->texts.emplace_back(text, length);
    }
};

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = fuzz_support::FuzzPath("fuzz.dic");
    static const std::string copyPath = fuzz_support::FuzzPath("saved.dic");
    fuzz_support::WriteInput(path, data, size);
    // Drops any count left from before, so that the messages counted below belong to this load
    // alone.
    fuzz_support::TakeMessageCount();

    Lines loaded;
    short result = LoadDictionary(0, &loaded.list, path.c_str());
    int messages = fuzz_support::TakeMessageCount();
    Require(result == 1 ? messages == 0 : messages >= 1);
    Require(loaded.texts.size() <= static_cast<std::size_t>(DICT_MAX_ENTRIES));
    // A failed load can leave some entries in the list, so the save and reload are tried only
    // after a whole one.
    if (result != 1)
        return 0;

    Require(SaveDictionary(0, &loaded.list, copyPath.c_str()) == 1);
    Lines reloaded;
    Require(LoadDictionary(0, &reloaded.list, copyPath.c_str()) == 1);
    Require(reloaded.texts == loaded.texts);
    Require(fuzz_support::TakeMessageCount() == 0);
    return 0;
}
