#pragma once
// The English front end: text to spoken words and the punctuation that follows them.

#include <string>
#include <string_view>
#include <vector>

namespace rules {

// One unit of the phoneme string: a phrase, the words between two phrase breaks spoken as one
// (their phonemes, named from the phone set), or a punctuation mark that ends a token.
struct Unit {
    std::vector<std::string_view> phonemes;
    char mark = '\0';
};

// Reads plain ASCII text through tokenization, text analysis (numbers, dates, money,
// abbreviations), part of speech, phrasing, the lexicon with letter-to-sound rules for unknown
// words, pause insertion and the postlexical rules. An empty result when the front end fails.
std::vector<Unit> ScanText(const std::string& plainText);

}
