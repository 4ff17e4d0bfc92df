#include "rules/ansi_text.h"
#include "rules/front_end.h"
#include "rules/input_bound.h"
#include "rules/phoneme_string.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using rules::BoundedText;
using rules::frontEndMarks;
using rules::longestToken;
using rules::mostMarksInRun;

namespace {

std::string Spoken(const std::string& plainText) { return rules::PhonemeString(rules::ScanText(plainText)); }

std::string Marks(char mark, std::size_t length) { return std::string(length, mark); }

// Ordinary text, up to both bounds: words, numbers, web and e-mail addresses, marks as people
// type them.
const std::string ordinaryTexts[] = {
    "Hello, world!",
    "Wait... what?!",
    "Really?!?! (yes) [see 2] {braces} \"quoted\" 'single' `back`",
    "On 4/7/2024 at 10:30, Mr. O'Neill paid $3,000.25 for 2 tickets!",
    "pneumonoultramicroscopicsilicovolcanoconiosis",
    "Call 0044 20 7946 0958 or 1234567890123456789012345678901234567890.",
    "See https://www.example.com/search?q=parlox&lang=en#results today.",
    "Write to first.last+tag@mail.example.org, please.",
    std::string(64, 'x') + "@" + std::string(177, 'y') + ".example.com", // 254: the longest there can be
    "https://example.com/" + std::string(236, 'a'),
    "No" + Marks('!', mostMarksInRun) + " and" + Marks('.', mostMarksInRun) + "\tthen\r\nmore" +
        Marks('?', mostMarksInRun),
};

TEST(BoundedText, LeavesOrdinaryTextAsItIs)
{
    for (const std::string& text : ordinaryTexts)
        EXPECT_EQ(BoundedText(text), text) << text;
}

TEST(BoundedText, OrdinaryTextIsSpokenAsWithoutTheBound)
{
    for (const std::string& text : ordinaryTexts)
        EXPECT_EQ(Spoken(BoundedText(text)), Spoken(text)) << text;
}

TEST(BoundedText, LongRunsOfMarksKeepTheirDifferentMarks)
{
    const std::size_t longRun = mostMarksInRun + 1;
    struct {
        std::string text;
        std::string bounded;
    } cases[] = {
        {"hello" + Marks('!', 400), "hello!!"},
        // A token of marks alone is its first mark, which is kept apart from its punctuation.
        {"hello " + Marks('!', 400), "hello !!!"},
        {"hello " + Marks('?', 40) + ",!", "hello ??,!"},
        {"wait" + Marks('.', longRun) + " now", "wait.. now"},
        {"what" + Marks(',', longRun) + "?", "what,?"},
        // Marks inside a token are its own, and it is read with them.
        {"a" + Marks(')', 50) + "b", "a" + Marks(')', 50) + "b"},
        {"$3,000" + Marks(',', 40) + "0", "$3,000" + Marks(',', 40) + "0"},
        {Marks('(', 500) + "quote", "((quote"},
        {"hm" + std::string(frontEndMarks) + std::string(frontEndMarks) + std::string(frontEndMarks),
         "hm" + std::string(frontEndMarks)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoundedText(c.text), c.bounded) << c.text;
}

// Up to 306 closing marks the front end takes a run whole: the shortened run is spoken the
// same, whichever marks it holds and wherever it stands in a token within the bound.
TEST(BoundedText, ShortenedRunsAreSpokenAsTheWholeRun)
{
    for (char mark : frontEndMarks)
        for (std::size_t length : {mostMarksInRun + 1, longestToken - 6})
            for (const std::string& text : std::initializer_list<std::string>{
                     "yes" + Marks(mark, length) + " no", "yes " + Marks(mark, length) + " no",
                     "yes" + Marks(mark, length) + "no", "yes" + Marks(',', length) + mark})
                EXPECT_EQ(Spoken(BoundedText(text)), Spoken(text)) << text;
}

TEST(BoundedText, CutsLongTokensIntoPiecesWithABreak)
{
    const std::string piece(longestToken - 1, 'a');
    EXPECT_EQ(BoundedText(piece + "bc"), piece + ") bc");
    EXPECT_EQ(BoundedText("x\t" + piece + piece + "bb\r\ny"), "x\t" + piece + ") " + piece + ") bb\r\ny");

    std::string digits(100000, '7');
    std::string bounded = BoundedText(digits);
    std::string rejoined;
    std::size_t start = 0;
    while (start < bounded.size()) {
        std::size_t end = std::min(bounded.find(' ', start), bounded.size());
        std::string token = bounded.substr(start, end - start);
        ASSERT_LE(token.size(), longestToken);
        if (end < bounded.size()) {
            ASSERT_EQ(token.back(), ')');
            token.pop_back();
        }
        rejoined += token;
        start = end + 1;
    }
    EXPECT_EQ(rejoined, digits);
}

// The pieces of a long token are all spoken, with no mark between them.
TEST(BoundedText, EveryPieceOfALongTokenIsSpoken)
{
    const std::string seven = "S-EH EH-V V-AX AX-N";
    std::string spoken = Spoken(BoundedText(std::string(3 * longestToken + 10, '7')));
    // Whatever their pitch.
    std::erase_if(spoken, [](unsigned char c) { return std::isdigit(c); });
    std::size_t sevens = 0;
    for (std::size_t at = spoken.find(seven); at != std::string::npos; at = spoken.find(seven, at + 1))
        ++sevens;
    EXPECT_EQ(sevens, 3 * longestToken + 10);
    EXPECT_EQ(spoken.find_first_of(".,!?"), std::string::npos);
}

}
