#include "rules/question_words.h"

#include <algorithm>
#include <iterator>

namespace rules {
namespace {

constexpr std::string_view whWords[] = {"how", "what", "when", "where", "which", "who", "whom", "whose", "why"};

// The verbs that open a yes/no question, as the front end names them (without apostrophes).
constexpr std::string_view questionVerbs[] = {
    "am",    "are",    "arent",    "can", "cant",  "could", "couldnt", "did",  "didnt", "do",    "does",    "doesnt",
    "dont",  "had",    "hadnt",    "has", "hasnt", "have",  "havent",  "is",   "isnt",  "may",   "might",   "must",
    "shall", "should", "shouldnt", "was", "wasnt", "were",  "werent",  "will", "wont",  "would", "wouldnt",
};

// Words before the first word proper of a sentence or part, which do not decide its kind: "And
// where is it?", "So, is it?".
constexpr std::string_view leadingWords[] = {"and", "but", "oh", "or", "so", "then", "well"};

// Pronouns, "do" and the clitic "'s", which the front end counts as content words.
constexpr std::string_view unaccented[] = {
    "'s",    "been",   "being", "did",  "do", "does", "he",  "her",  "hers",  "him",
    "his",   "i",      "it",    "its",  "me", "mine", "my",  "our",  "ours",  "she",
    "their", "theirs", "them",  "they", "us", "we",   "you", "your", "yours",
};

template <std::size_t N>
bool IsIn(const std::string_view (&words)[N], std::string_view name)
{
    return std::find(std::begin(words), std::end(words), name) != std::end(words);
}

}

void QuestionWords::Word(std::string_view name)
{
    if (!sentenceOpen && !IsIn(leadingWords, name)) {
        sentenceOpening = name;
        sentenceOpen = true;
    }
    if (!partOpen && !IsIn(leadingWords, name)) {
        partOpening = name;
        partOpen = true;
    }
}

void QuestionWords::Mark(char mark)
{
    if (mark == '\0')
        return;
    partOpen = false;
    if (mark != ',')
        sentenceOpen = false;
}

PhraseEnd QuestionWords::QuestionEnd() const
{
    if (IsIn(whWords, partOpening))
        return PhraseEnd::Fall;
    if (IsIn(questionVerbs, partOpening))
        return PhraseEnd::Rise;
    return IsIn(whWords, sentenceOpening) ? PhraseEnd::Fall : PhraseEnd::Rise;
}

bool IsUnaccentedWord(std::string_view name) { return IsIn(unaccented, name); }

bool IsWhWord(std::string_view name) { return IsIn(whWords, name); }

}
