// LoadPhrases on any file: every phrase it hands over fits the file's limits, a failure is always
// reported, success never is, and a list that loads saves and loads again to the same list.

#include "fuzz/fuzz_support.h"
#include "phrases/phrasefile.h"

#include <string>

using fuzz_support::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = fuzz_support::FuzzPath("fuzz.phr");
    static const std::string copyPath = fuzz_support::FuzzPath("saved.phr");
    fuzz_support::WriteInput(path, data, size);
    fuzz_support::TakeMessageCount();

    PhraseList loaded;
    short result = LoadPhrases(0, path.c_str(), &loaded);
    int messages = fuzz_support::TakeMessageCount();
    Require(result == 1 ? messages == 0 : messages >= 1);
    Require(loaded.size() <= static_cast<std::size_t>(PHRASE_MAX_COUNT));
    for (const std::string& phrase : loaded)
        Require(phrase.size() <= static_cast<std::size_t>(PHRASE_MAX_LENGTH));
    if (result != 1)
        return 0;

    Require(SavePhrases(0, copyPath.c_str(), loaded) == 1);
    PhraseList reloaded;
    Require(LoadPhrases(0, copyPath.c_str(), &reloaded) == 1);
    Require(reloaded == loaded);
    Require(fuzz_support::TakeMessageCount() == 0);
    return 0;
}
