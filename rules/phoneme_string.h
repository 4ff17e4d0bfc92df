#pragma once
// Writing units as the phoneme string: each phrase a group of diphones from silence into its
// first phoneme, across its words, to its last into silence, each voiced phoneme at its pitch
// level, "[SP-AY AY-W W-UH UH-D D-L L-AY3 AY3-K K-SP]" for "I would like,", each mark a token of
// its own, all separated by one blank.

#include "rules/front_end.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rules {

// The phoneme string of some units, and where in it each unit ends.
struct PhonemeText {
    std::string text;
    std::vector<std::uint32_t> unitEnds;
};

// Appends the units, or a part already written, to the phoneme string.
void AppendUnits(const std::vector<Unit>& units, PhonemeText& whole);
void AppendPart(const PhonemeText& part, PhonemeText& whole);

// The whole phoneme string of the units.
std::string PhonemeString(const std::vector<Unit>& units);

// Copies the longest prefix of whole units (a phrase's group is never split) of the string that
// fits in capacity - 1 characters, terminates it, and returns the length of the whole string.
// Nothing is written when capacity < 1.
int CopyWholeUnits(const PhonemeText& phonemes, char* destination, int capacity);

}
