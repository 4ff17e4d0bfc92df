#pragma once
// What a phoneme string written by the rules library must look like, and a way to get one.

#include <string>
#include <vector>

namespace rules_testing {

// Scans text through CallTextScan with the real library, into a buffer of capacity bytes.
// The whole length TextScan reported is stored in wholeLength when given. A write past the
// buffer gives "<ran past the buffer>".
std::string Scan(const std::string& text, int capacity = 1 << 20, int* wholeLength = nullptr);

// Empty when the string is well formed: blank-separated units, each a mark "," "." "?" "!" or
// a group "[SP-A A-B ... Z-SP]" of diphones that chain, with names from the phone set only,
// each voiced one at a pitch level, the middle one unwritten, and the two levels of a diphone
// at most one apart. Otherwise what is wrong.
std::string Problem(const std::string& phonemes);

// The string with every pitch level left out, as if all were spoken at the middle one.
std::string Unleveled(const std::string& phonemes);

// What the string says, whatever its groups and pitch: the phonemes in order and the marks
// between them, without brackets and pauses. "[SP-HH HH-AY3 AY3-SP] !" says "HH AY !".
std::string Sounds(const std::string& phonemes);

// A phoneme of a group and the level it is spoken at (the middle one for an unvoiced phoneme).
struct Leveled {
    std::string name;
    int level;
};
// The phonemes of each group in order.
std::vector<std::vector<Leveled>> Groups(const std::string& phonemes);

}
