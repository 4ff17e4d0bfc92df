#pragma once
// The pitch of a phrase. Each syllable gets a target from where it stands in its phrase (the
// pitch declines through it), from its stress and accent, and from how the phrase ends; the
// targets then become a pitch level per phoneme such that two voiced phonemes that meet in one
// unit are at most one level apart.

#include <cstddef>
#include <string_view>
#include <vector>

namespace rules {

// How a phrase ends, which decides the movement of its last syllables.
enum class PhraseEnd {
    // A statement, a command, a wh-question, and a sentence still being typed.
    Fall,
    // A yes/no question.
    Rise,
    // A comma: a small rise that says more is to come.
    Continuation,
    // A break of the phrasing with no mark: the pitch neither falls nor rises.
    Level,
};

struct PhraseSyllable {
    // Its vowel, and one past its last phoneme, among the phrase's phonemes.
    std::size_t nucleus;
    std::size_t end;
    // Lexically stressed, in a word that is not a function word.
    bool stressed;
    // The syllable that carries its word's accent.
    bool accented;
};

// The level of each of the phrase's phonemes, 1 to phoneset::pitchLevels, for syllables that
// cover the phonemes in order.
std::vector<int> PitchLevels(const std::vector<std::string_view>& phonemes,
                             const std::vector<PhraseSyllable>& syllables, PhraseEnd end);

}
