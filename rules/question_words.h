#pragma once
// Which way a question ends, from its words: one that a wh-word opens ("Where is it?", "How are
// you?") falls as a statement does; any other ("Is it raining?", "Is it how you do it?", "You
// saw her?") rises.

#include "rules/intonation.h"

#include <string>
#include <string_view>

namespace rules {

// The opening words of the sentence being read, and of its part after its last comma.
class QuestionWords {
public:
    // Each word in order, by the front end's name for it.
    void Word(std::string_view name);
    // The mark after a token, if any: a comma ends a part, any other mark the sentence.
    void Mark(char mark);

    // How the sentence ends when it is a question. The part after the last comma decides when a
    // wh-word or a verb opens it ("John, where are you?", "When it rains, do you stay in?");
    // otherwise the sentence's first word does ("What did you say, John?").
    PhraseEnd QuestionEnd() const;

private:
    std::string sentenceOpening;
    std::string partOpening;
    bool sentenceOpen = false;
    bool partOpen = false;
};

// Whether the word carries no accent though the front end's list of function words leaves it out:
// pronouns, "do" and the like.
bool IsUnaccentedWord(std::string_view name);
bool IsWhWord(std::string_view name);

}
