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

TEST(TextScanCapacity, TheDictionaryDialogsBufferNeverOverflows)
{
    std::string text(50, 'm');
    for (std::size_t i = 5; i < text.size(); i += 6)
        text[i] = ' ';
    int wholeLength = 0;
    std::string written = Scan(text, 256, &wholeLength);
    EXPECT_GT(wholeLength, 255);
    EXPECT_LE(written.size(), 255u);
    EXPECT_EQ(written.back(), ']');
    EXPECT_EQ(Scan(text, wholeLength + 1).size(), static_cast<std::size_t>(wholeLength));
}
