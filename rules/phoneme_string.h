#pragma once
// Writing units as the phoneme string: each word a group of diphones from silence into its
// first phoneme to its last into silence, "[SP-HH HH-AX AX-L L-OW OW-SP]", each mark a token
// of its own, all separated by one blank.

#include "rules/front_end.h"

#include <string>
#include <vector>

namespace rules {

// The whole phoneme string of the units.
std::string PhonemeString(const std::vector<Unit>& units);

// Copies the longest prefix of whole units of the string that fits in capacity - 1
// characters, terminates it, and returns the length of the whole string. Nothing is written
// when capacity < 1.
int CopyWholeUnits(const std::vector<Unit>& units, char* destination, int capacity);

}
