#pragma once
// Levels where units meet. Every phoneme has a reference level, measured in the middle of it
// between neutral vowels; each unit is then leveled so that both its edges sit at the reference
// of their phoneme, and joined units meet without a step in loudness.

#include <string>
#include <string_view>
#include <vector>

#include "voices/flite_synth.h"

namespace voices {

// The carrier of a phoneme's reference level, and the level in the middle of that phoneme.
std::string ReferencePhones(std::string_view phoneme);
double ReferenceRms(const Utterance& utt);

// Scales the unit by a gain that moves evenly from what brings its start to startRms to what
// brings its end to endRms. A side given 0, or too quiet to measure (a pause or a closure),
// keeps the other side's gain.
void LevelEdges(std::vector<float>& samples, int rate, double startRms, double endRms);

}
