/*
 * Checks rules::PhonemeName one row at a time, first for the exact name it gives and then for that
 * name's membership in phoneset::phonemes, so a row and the code cannot agree on a name outside
 * the set.
 */
#include "rules/contract.h"
#include "rules/phone_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// Every phone the English front end's phone set and lexicon can give, and what it becomes.
TEST(PhonemeName, MapsEveryFrontEndPhoneIntoThePhoneSet)
{
    // Several phones may fold into one phoneme: "axr" and "er" both become "ER", and "n", "nx" and
    // "en" all become "N".
    struct {
        const char* frontEnd;
        const char* phoneme; // "" when it is not spoken
    } cases[] = {
        {"aa", "AA"}, {"ae", "AE"}, {"ah", "AH"}, {"ao", "AO"}, {"aw", "AW"}, {"ax", "AX"}, {"axr", "ER"}, {"ay", "AY"},
        {"b", "B"},   {"ch", "CH"}, {"d", "D"},   {"dh", "DH"}, {"dx", "T"},  {"eh", "EH"}, {"el", "L"},   {"em", "M"},
        {"en", "N"},  {"er", "ER"}, {"ey", "EY"}, {"f", "F"},   {"g", "G"},   {"hh", "HH"}, {"hv", "HH"},  {"ih", "IH"},
        {"iy", "IY"}, {"jh", "JH"}, {"k", "K"},   {"l", "L"},   {"m", "M"},   {"n", "N"},   {"nx", "N"},   {"ng", "NG"},
        {"ow", "OW"}, {"oy", "OY"}, {"p", "P"},   {"r", "R"},   {"s", "S"},   {"sh", "SH"}, {"t", "T"},    {"th", "TH"},
        {"uh", "UH"}, {"uw", "UW"}, {"v", "V"},   {"w", "W"},   {"wh", "W"},  {"y", "Y"},   {"z", "Z"},    {"zh", "ZH"},
        {"pau", ""},  {"h#", ""},   {"brth", ""}, {"", ""},     {"xx", ""},
    };
    for (const auto& c : cases) {
        std::string_view name = rules::PhonemeName(c.frontEnd);
        EXPECT_EQ(name, c.phoneme) << c.frontEnd;
        // An empty name means the phone is not spoken, so there is nothing to look up in the set.
        if (!name.empty()) {
            EXPECT_NE(std::find(phoneset::phonemes.begin(), phoneset::phonemes.end(), name), phoneset::phonemes.end());
        }
    }
}
