#pragma once
// Scanning a text sentence by sentence, analysing only the sentences the memo does not hold.

#include "rules/phoneme_string.h"
#include "rules/sentence_memo.h"

#include <string_view>

namespace rules {

// The front end's part of speech for a word reads the words around it, across the end of a
// sentence too: each sentence is analysed with this many tokens of the sentence before it and
// after it, and remembered under all three.
constexpr std::size_t contextTokens = 2;

// The phoneme text of the plain text, equal to that of the whole text read at once.
PhonemeText ScanBySentence(std::string_view plainText, SentenceMemo& memo);

}
