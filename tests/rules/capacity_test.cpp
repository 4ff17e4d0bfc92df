#include "tests/rules/phoneme_string_check.h"

#include <gtest/gtest.h>

#include <string>

using rules_testing::Scan;
using rules_testing::Unleveled;

// "Hello, world!" is four units: the group of hello, its comma, the group of world and the "!".
// A buffer one character short of a unit's end (its NUL included) ends before that unit.
TEST(TextScanCapacity, EndsAfterTheLastWholeUnitThatFits)
{
    const std::string whole = Scan("Hello, world!");
    ASSERT_EQ(Unleveled(whole), "[SP-HH HH-AX AX-L L-OW OW-SP] , [SP-W W-ER ER-L L-D D-SP] !");
    const std::size_t hello = whole.find(']') + 1;
    const std::size_t comma = hello + 2;
    const std::size_t world = whole.find(']', comma) + 1;
    struct {
        std::size_t capacity;
        std::size_t written;
    } cases[] = {
        {1, 0},
        {2, 0},
        {hello, 0},
        {hello + 1, hello},
        {comma, hello},
        {comma + 1, comma},
        {world, comma},
        {world + 1, world},
        {whole.size(), world},
        {whole.size() + 1, whole.size()},
        {256, whole.size()},
    };
    for (const auto& c : cases) {
        int wholeLength = 0;
        EXPECT_EQ(Scan("Hello, world!", static_cast<int>(c.capacity), &wholeLength), whole.substr(0, c.written))
            << c.capacity;
        EXPECT_EQ(wholeLength, static_cast<int>(whole.size())) << c.capacity;
    }
}

TEST(TextScanCapacity, NoRoomWritesNothingAndStillMeasures)
{
    int wholeLength = 0;
    EXPECT_EQ(Scan("hello", 0, &wholeLength), "");
    EXPECT_EQ(wholeLength, static_cast<int>(Scan("hello").size()));
    EXPECT_GT(wholeLength, 0);
}

// A phrase is one group, however long: a cut never splits it.
TEST(TextScanCapacity, APhrasesGroupIsWrittenWholeOrNotAtAll)
{
    const std::string hello = Scan("hello world");
    ASSERT_EQ(Unleveled(hello), "[SP-HH HH-AX AX-L L-OW OW-W W-ER ER-L L-D D-SP]");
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
