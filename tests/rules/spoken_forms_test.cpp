// What people type is said as people say it. Every line of readings.txt is typed text and the
// words it must sound like (or must never say); both are scanned by the real rules library, the
// typed text in the program's character set as the Text dialog passes it, and compared by what
// their phoneme strings say.

#include "platform/text_codec.h"
#include "tests/rules/phoneme_string_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using rules_testing::Problem;
using rules_testing::Scan;
using rules_testing::Sounds;

namespace {

std::string Trimmed(const std::string& text)
{
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

TEST(SpokenForms, EveryReadingOfTheTable)
{
    std::ifstream table(READINGS_FILE);
    ASSERT_TRUE(table) << READINGS_FILE;
    int lineNumber = 0;
    int readings = 0;
    for (std::string line; std::getline(table, line);) {
        ++lineNumber;
        std::size_t arrow = line.find("=>");
        bool never = arrow == std::string::npos;
        if (never)
            arrow = line.find("!>");
        if (line.empty() || line[0] == '#' || arrow == std::string::npos)
            continue;
        ++readings;
        std::string typed = Trimmed(line.substr(0, arrow));
        std::string words = Trimmed(line.substr(arrow + 2));
        std::string phonemes = Scan(platform::AnsiFromUtf8(typed));
        EXPECT_EQ(Problem(phonemes), "") << "line " << lineNumber << ": " << typed;
        std::string said = Sounds(phonemes);
        std::string wanted = Sounds(Scan(words));
        if (never)
            EXPECT_EQ(said.find(wanted), std::string::npos) << "line " << lineNumber << ": " << typed;
        else
            EXPECT_EQ(said, wanted) << "line " << lineNumber << ": " << typed;
    }
    EXPECT_GT(readings, 0) << "no readings in " << READINGS_FILE;
}

}
