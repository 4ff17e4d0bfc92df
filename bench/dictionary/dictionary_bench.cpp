// The cost of a dictionary lookup, paid on every blank typed while substitution is on: the last
// entry of a full 1000-entry dictionary, so the whole file is read each time. Target: under 1 ms.

#include "bench/support/full_dictionary.h"
#include "dictionary/dictfile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

int main()
{
    std::string folder = (std::filesystem::temp_directory_path() / "parlox-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return 2;
    std::string path = folder + "/parlox.dic";

    if (SaveFullDictionary(path) != 1)
        return 2;

    constexpr int rounds = 2000;
    int found = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        char word[DICT_ENTRY_SIZE] = "WORD0999";
        found += LookupWord(0, word, path.c_str());
    }
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    std::filesystem::remove_all(folder);

    double perLookup = elapsed.count() / rounds;
    std::printf("LookupWord, last of %d entries: %.3f ms per lookup (target under 1 ms)\n", DICT_MAX_ENTRIES,
                perLookup);
    return found == rounds && perLookup < 1.0 ? 0 : 1;
}
