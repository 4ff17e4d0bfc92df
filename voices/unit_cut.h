#pragma once
// How one unit is spoken and where it is cut from what was spoken. A unit runs from the middle
// of its left phone to the middle of its right one; a pause side reaches 30 ms into the pause.

#include <string>
#include <string_view>
#include <vector>

#include "voices/flite_synth.h"

namespace voices {

struct UnitSpec {
    std::string_view left;   // a phoneme of the set, or SP
    std::string_view right;
};

// The Flite phone string that carries the unit between neutral vowels.
std::string CarrierPhones(const UnitSpec& unit);

// The unit's samples, scaled to -1..1. False when the utterance does not hold the carrier.
bool CutUnit(const UnitSpec& unit, const Utterance& utt, std::vector<float>& out);

bool IsVowel(std::string_view name);

}
