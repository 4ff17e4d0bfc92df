#include "rules/input_bound.h"
#include "tests/rules/phoneme_string_check.h"

#include <gtest/gtest.h>

#include <string>

using rules_testing::Problem;
using rules_testing::Scan;

// A word followed by 307 or more closing marks once wrote past a buffer of the front end; the
// text is spoken as the word with its mark.
TEST(HostileText, LongRunsOfMarksAfterAWord)
{
    for (char mark : rules::frontEndMarks)
        for (std::string before : {"hello", "hello "}) {
            std::string phonemes = Scan(before + std::string(400, mark) + " there");
            EXPECT_EQ(Problem(phonemes), "") << mark;
            EXPECT_EQ(phonemes, Scan(before + std::string(2, mark) + " there")) << before << mark;
        }
}

// Long tokens once made the front end quadratic; each is read whole and well formed.
TEST(HostileText, LongTokensAreSpokenWhole)
{
    std::string url = "http://www.example.com/";
    while (url.size() < 6000)
        url += "path/segment-";
    for (const std::string& token : {std::string(6000, 'a'), std::string(3000, '7'), url}) {
        std::string phonemes = Scan(token);
        EXPECT_EQ(Problem(phonemes), "") << token.substr(0, 30);
        EXPECT_NE(phonemes.find('['), std::string::npos) << token.substr(0, 30);
    }
    std::string sevens = rules_testing::Unleveled(Scan(std::string(3000, '7')));
    std::size_t spoken = 0;
    for (std::size_t at = sevens.find("S-EH EH-V V-AX AX-N"); at != std::string::npos;
         at = sevens.find("S-EH EH-V V-AX AX-N", at + 1))
        ++spoken;
    EXPECT_EQ(spoken, 3000u);
}
