#pragma once
// What a phoneme string written by the rules library must look like, and a way to get one.

#include <string>

namespace rules_testing {

// Scans text through CallTextScan with the real library, into a buffer of capacity bytes.
// The whole length TextScan reported is stored in wholeLength when given. A write past the
// buffer gives "<ran past the buffer>".
std::string Scan(const std::string& text, int capacity = 1 << 20, int* wholeLength = nullptr);

// Empty when the string is well formed: blank-separated units, each a mark "," "." "?" "!" or
// a group "[SP-A A-B ... Z-SP]" of diphones that chain, with names from the phone set only.
// Otherwise what is wrong.
std::string Problem(const std::string& phonemes);

// What the string says, whatever its groups: the phonemes in order and the marks between them,
// without brackets and pauses. "[SP-HH HH-AY AY-SP] !" says "HH AY !".
std::string Sounds(const std::string& phonemes);

}
