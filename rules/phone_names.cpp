/*
 * Resolves a front-end phone in two steps: a short alias table for phones the set lacks, then a
 * search of the set for the upper-cased name. Either way the result views constant data, so it
 * outlives the call.
 */
#include "rules/phone_names.h"

#include "rules/contract.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace rules {
namespace {

struct Alias {
    std::string_view frontEnd;
    std::string_view phoneme;
};

// Front-end phones outside the set, mapped onto their nearest member.
constexpr Alias aliases[] = {
    {"axr", "ER"}, {"dx", "T"}, {"el", "L"}, {"em", "M"}, {"en", "N"}, {"hv", "HH"}, {"nx", "N"}, {"wh", "W"},
};

}

std::string_view PhonemeName(std::string_view frontEndPhone)
{
    for (const auto& alias : aliases)
        if (alias.frontEnd == frontEndPhone)
            return alias.phoneme;
    std::string upper(frontEndPhone);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    auto found = std::find(phoneset::phonemes.begin(), phoneset::phonemes.end(), upper);
    // Returns the set's own entry, since a view of upper would dangle.
    return found == phoneset::phonemes.end() ? std::string_view{} : *found;
}

}
