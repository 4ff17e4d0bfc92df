#include "rules/phoneme_string.h"

#include "rules/contract.h"

#include <cstring>

namespace rules {
namespace {

void AppendDiphone(std::string& text, std::string_view from, std::string_view to)
{
    text += from;
    text += phoneset::diphoneJoin;
    text += to;
}

std::string UnitText(const Unit& unit)
{
    if (unit.mark != '\0')
        return std::string(1, unit.mark);
    std::string text = "[";
    std::string_view previous = phoneset::silence;
    for (std::string_view phoneme : unit.phonemes) {
        AppendDiphone(text, previous, phoneme);
        text += ' ';
        previous = phoneme;
    }
    AppendDiphone(text, previous, phoneset::silence);
    text += ']';
    return text;
}

}

std::string PhonemeString(const std::vector<Unit>& units)
{
    std::string text;
    for (const Unit& unit : units) {
        if (!text.empty())
            text += ' ';
        text += UnitText(unit);
    }
    return text;
}

int CopyWholeUnits(const std::vector<Unit>& units, char* destination, int capacity)
{
    std::size_t whole = 0;
    std::size_t fitting = 0;
    bool fits = true;
    std::string text;
    for (const Unit& unit : units) {
        std::string unitText = UnitText(unit);
        std::size_t end = whole + (whole == 0 ? 0 : 1) + unitText.size();
        if (fits && capacity > 0 && end <= static_cast<std::size_t>(capacity - 1)) {
            if (whole != 0)
                text += ' ';
            text += unitText;
            fitting = end;
        } else {
            fits = false;
        }
        whole = end;
    }
    if (capacity > 0) {
        std::memcpy(destination, text.data(), fitting);
        destination[fitting] = '\0';
    }
    return static_cast<int>(whole);
}

}
