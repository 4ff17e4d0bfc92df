// LookupWord on any file. The input is the word to look up, a line feed, then the dictionary
// file. A lookup that finds nothing leaves the word as it was; a find leaves a text that fits
// the word's buffer.

#include "dictionary/dictfile.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using fuzz_support::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = fuzz_support::FuzzPath("lookup.dic");
    const std::uint8_t* end = data + size;
    const std::uint8_t* lineEnd = std::find(data, end, '\n');
    std::string word(reinterpret_cast<const char*>(data), static_cast<std::size_t>(lineEnd - data));
    word = word.substr(0, std::min<std::size_t>(word.find('\0'), DICT_ENTRY_SIZE - 1));
    const std::uint8_t* file = lineEnd == end ? end : lineEnd + 1;
    fuzz_support::WriteInput(path, file, static_cast<std::size_t>(end - file));

    // Exactly the buffer size the callers promise, so that a longer write is seen.
    std::vector<char> buffer(DICT_ENTRY_SIZE);
    std::memcpy(buffer.data(), word.c_str(), word.size() + 1);
    if (LookupWord(0, buffer.data(), path.c_str()) == 1)
        Require(std::memchr(buffer.data(), 0, buffer.size()) != nullptr);
    else
        Require(word == buffer.data());
    fuzz_support::TakeMessageCount();
    return 0;
}
