#pragma once
// The rules library's contract with the program: its one entry, the phoneme names it writes and
// the voices provide, and the names of the units those make. A unit is either SP (a pause) or a
// diphone "A-B" of two names from the set, or of one name and SP. The library, its binding, the
// voice builder, the synthesis and the stand-ins of the tests all read this one header; a second
// rules library implements the same.

#include <array>
#include <string_view>

// The library's one entry, exported under rulesEntryName. Writes the phoneme string of the
// Windows-1252 text into phonemes, at most capacity - 1 characters and a NUL, ending after the
// last whole group or mark that fits, and returns the length the whole string needs, so that a
// caller can grow its buffer and call again.
extern "C" int TextScan(const char* text, char* phonemes, int capacity);
inline constexpr char rulesEntryName[] = "TextScan";

namespace phoneset {

inline constexpr std::array<std::string_view, 40> phonemes = {
    "AA", "AE", "AH", "AO", "AW", "AX", "AY", "B", "CH", "D", "DH", "EH", "ER", "EY", "F",  "G", "HH", "IH", "IY", "JH",
    "K",  "L",  "M",  "N",  "NG", "OW", "OY", "P", "R",  "S", "SH", "T",  "TH", "UH", "UW", "V", "W",  "Y",  "Z",  "ZH",
};
inline constexpr std::string_view silence = "SP";
// Between the two names of a diphone.
inline constexpr char diphoneJoin = '-';

}
