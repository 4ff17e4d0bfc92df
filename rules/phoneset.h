#pragma once
// The phoneme names the rules library writes and the voices provide. A unit is either SP (a
// pause) or a diphone "A-B" of two names from this set, or of one name and SP.

#include <array>
#include <string_view>

namespace phoneset {

inline constexpr std::array<std::string_view, 40> phonemes = {
    "AA", "AE", "AH", "AO", "AW", "AX", "AY", "B",  "CH", "D",  "DH", "EH", "ER",
    "EY", "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OW",
    "OY", "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",
    "ZH",
};
inline constexpr std::string_view silence = "SP";

}
