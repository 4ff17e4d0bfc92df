#include "tests/rules/phoneme_string_check.h"

#include <gtest/gtest.h>

#include <string>

using rules_testing::Scan;

// "[SP-HH HH-AX AX-L L-OW OW-SP] , [SP-W W-ER ER-L L-D D-SP] !": 29 characters for hello,
// 31 up to its comma, 57 up to world, 59 in all.
TEST(TextScanCapacity, EndsAfterTheLastWholeUnitThatFits)
{
    const std::string hello = "[SP-HH HH-AX AX-L L-OW OW-SP]";
    const std::string whole = hello + " , [SP-W W-ER ER-L L-D D-SP] !";
    struct {
        int capacity;
        std::string written;
    } cases[] = {
        {1, ""},
        {2, ""},
        {29, ""},
        {30, hello},
        {31, hello},
        {32, hello + " ,"},
        {57, hello + " ,"},
        {58, hello + " , [SP-W W-ER ER-L L-D D-SP]"},
        {59, hello + " , [SP-W W-ER ER-L L-D D-SP]"},
        {60, whole},
        {61, whole},
        {256, whole},
    };
    for (const auto& c : cases) {
        int wholeLength = 0;
        EXPECT_EQ(Scan("Hello, world!", c.capacity, &wholeLength), c.written) << c.capacity;
        EXPECT_EQ(wholeLength, static_cast<int>(whole.size())) << c.capacity;
    }
}

TEST(TextScanCapacity, NoRoomWritesNothingAndStillMeasures)
{
    int wholeLength = 0;
    EXPECT_EQ(Scan("hello", 0, &wholeLength), "");
    EXPECT_EQ(wholeLength, 29);
}

// A phrase is one group, however long: a cut never splits it.
TEST(TextScanCapacity, APhrasesGroupIsWrittenWholeOrNotAtAll)
{
    const std::string hello = "[SP-HH HH-AX AX-L L-OW OW-W W-ER ER-L L-D D-SP]";
    for (int capacity : {1, 20, static_cast<int>(hello.size())})
        EXPECT_EQ(Scan("hello world", capacity), "") << capacity;
    EXPECT_EQ(Scan("hello world", static_cast<int>(hello.size()) + 1), hello);
}

TEST(TextScanCapacity, TheDictionaryDialogsBufferNeverOverflows)
{
    // Fifty characters in phrases of one word each, whose whole string needs more than 255.
    std::string text;
    while (text.size() + 7 <= 50)
        text += "mmmmm, ";
    text.resize(50, 'm');
    int wholeLength = 0;
    std::string written = Scan(text, 256, &wholeLength);
    EXPECT_GT(wholeLength, 255);
    EXPECT_LE(written.size(), 255u);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.substr(written.size() - 2), " ,");
    EXPECT_EQ(Scan(text, wholeLength + 1).size(), static_cast<std::size_t>(wholeLength));
}
