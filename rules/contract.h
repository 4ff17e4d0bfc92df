#pragma once
// The rules library's contract with the program: its one entry, the phoneme names it writes and
// the voices provide, and the names of the units those make. A unit is either SP (a pause) or a
// diphone "A-B" of two names from the set, or of one name and SP, each voiced name with the pitch
// level it is spoken at. The library, its binding, the voice builder, the synthesis and the
// stand-ins of the tests all read this one header; a second rules library implements the same.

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

// Pitch. A voiced phoneme in a unit's name carries the level it is spoken at, a digit after its
// name from 1 (lowest) to pitchLevels (highest); the middle level is written without one, so
// "AY-W" is spoken at the middle throughout, and "AY3-W" glides from the level above it in AY
// down to the middle in W. An unvoiced phoneme and SP carry no level ("S-AY3", "T-S"). The two
// levels of one unit differ by at most one, so that a rise or fall spreads over several units
// and two joined units meet at one pitch.
inline constexpr int pitchLevels = 3;
inline constexpr int middleLevel = (pitchLevels + 1) / 2;
inline constexpr std::array<std::string_view, 9> unvoiced = {"CH", "F", "HH", "K", "P", "S", "SH", "T", "TH"};
// The vowels: each the nucleus of its syllable.
inline constexpr std::array<std::string_view, 16> vowels = {"AA", "AE", "AH", "AO", "AW", "AX", "AY", "EH",
                                                            "ER", "EY", "IH", "IY", "OW", "OY", "UH", "UW"};

constexpr bool IsVowel(std::string_view name)
{
    for (std::string_view v : vowels)
        if (v == name)
            return true;
    return false;
}

constexpr bool IsVoiced(std::string_view name)
{
    if (name == silence)
        return false;
    for (std::string_view u : unvoiced)
        if (u == name)
            return false;
    return true;
}

// The name of a phoneme at a level, as it stands on either side of a unit's name.
template <typename String>
void AppendLeveledName(String& out, std::string_view name, int level)
{
    out.append(name.data(), name.size());
    if (IsVoiced(name) && level != middleLevel)
        out.push_back(static_cast<char>('0' + level));
}

}
