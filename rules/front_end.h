#pragma once
// The English front end: text to spoken words and the punctuation that follows them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct cst_voice_struct;
struct lexicon_struct;

namespace rules {

// One unit of the phoneme string: a phrase, the words between two phrase breaks spoken as one
// (their phonemes, named from the phone set, each at its pitch level), or a punctuation mark
// that ends a token.
struct Unit {
    std::vector<std::string_view> phonemes;
    std::vector<int> levels;
    char mark = '\0';
};

// The front end set up once, to read several texts.
class FrontEnd {
public:
    FrontEnd();
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // The units of text, read as the front end reads it between before and after: all three are
    // analysed as one, and the units of the tokens of before and after are left out. Those can
    // differ from text's own where the front end reads across into them (the part of speech of
    // a word depends on the words around it). Each of the three must end where a token ends,
    // and text and after start with a blank when something comes before them.
    std::vector<Unit> Scan(std::string_view before, std::string_view text, std::string_view after);
    // The same for texts that follow each other, read as one text: the units of each apart.
    std::vector<std::vector<Unit>> Scan(std::string_view before, const std::vector<std::string_view>& texts,
                                        std::string_view after);

private:
    std::size_t TokenCount(std::string_view text);

    struct VoiceDeleter {
        void operator()(cst_voice_struct* voice) const;
    };
    std::unique_ptr<cst_voice_struct, VoiceDeleter> voice;
    lexicon_struct* lexicon;
};

// Reads plain ASCII text through tokenization, text analysis (numbers, dates, money,
// abbreviations), part of speech, phrasing, the lexicon with letter-to-sound rules for unknown
// words, pause insertion and the postlexical rules. An empty result when the front end fails.
std::vector<Unit> ScanText(const std::string& plainText);

}
