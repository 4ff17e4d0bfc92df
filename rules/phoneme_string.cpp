/*
 * Writes units as text and records where each one ends, so that texts can be joined and cut at
 * unit boundaries without parsing them again. The blank between units is added before the later
 * one, so a recorded end never counts it.
 */
#include "rules/phoneme_string.h"

#include "rules/contract.h"

#include <algorithm>
#include <cstring>

namespace rules {
namespace {

struct Leveled {
    std::string_view name;
    int level;
};

void AppendDiphone(std::string& text, Leveled from, Leveled to)
{
    phoneset::AppendLeveledName(text, from.name, from.level);
    text += phoneset::diphoneJoin;
    phoneset::AppendLeveledName(text, to.name, to.level);
}

void AppendUnitText(const Unit& unit, std::string& text)
{
    if (unit.mark != '\0') {
        text += unit.mark;
        return;
    }
    text += '[';
    const Leveled silence{phoneset::silence, phoneset::middleLevel};
    Leveled previous = silence;
    // Each phoneme ends one diphone and starts the next, so three phonemes give four diphones.
    for (std::size_t k = 0; k < unit.phonemes.size(); ++k) {
        Leveled phoneme{unit.phonemes[k], unit.levels[k]};
        AppendDiphone(text, previous, phoneme);
        text += ' ';
        previous = phoneme;
    }
    AppendDiphone(text, previous, silence);
    text += ']';
}

}

void AppendUnits(const std::vector<Unit>& units, PhonemeText& whole)
{
    for (const Unit& unit : units) {
        if (!whole.text.empty())
            whole.text += ' ';
        AppendUnitText(unit, whole.text);
        whole.unitEnds.push_back(static_cast<std::uint32_t>(whole.text.size()));
    }
}

void AppendPart(const PhonemeText& part, PhonemeText& whole)
{
    if (part.text.empty())
        return;
    if (!whole.text.empty())
        whole.text += ' ';
    // Taken after the blank: joined to 10 characters, a part's end at 7 becomes 18.
    auto offset = static_cast<std::uint32_t>(whole.text.size());
    whole.text += part.text;
    for (std::uint32_t end : part.unitEnds)
        whole.unitEnds.push_back(offset + end);
}

std::string PhonemeString(const std::vector<Unit>& units)
{
    PhonemeText whole;
    AppendUnits(units, whole);
    return whole.text;
}

int CopyWholeUnits(const PhonemeText& phonemes, char* destination, int capacity)
{
    if (capacity > 0) {
        // Needs the ends in ascending order. With ends 10, 12 and 25 and a capacity of 13, the
        // limit is 12: the search stops at 25 and 12 characters are copied.
        auto fitsAfter = std::upper_bound(phonemes.unitEnds.begin(), phonemes.unitEnds.end(),
                                          static_cast<std::uint32_t>(capacity - 1));
        std::size_t fitting = fitsAfter == phonemes.unitEnds.begin() ? 0 : *(fitsAfter - 1);
        std::memcpy(destination, phonemes.text.data(), fitting);
        destination[fitting] = '\0';
    }
    return static_cast<int>(phonemes.text.size());
}

}
