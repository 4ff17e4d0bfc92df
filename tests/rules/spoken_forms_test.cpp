// What people type is said as people say it: each case is typed text and the words it must sound
// like, both scanned by the real rules library and compared by what their phoneme strings say.

#include "tests/rules/phoneme_string_check.h"

#include <gtest/gtest.h>

using rules_testing::Problem;
using rules_testing::Scan;
using rules_testing::Sounds;

namespace {

struct Reading {
    const char* typed;
    const char* soundsLike;
};

void ExpectReadings(std::initializer_list<Reading> readings)
{
    for (const Reading& reading : readings) {
        std::string phonemes = Scan(reading.typed);
        EXPECT_EQ(Problem(phonemes), "") << reading.typed;
        EXPECT_EQ(Sounds(phonemes), Sounds(Scan(reading.soundsLike))) << reading.typed;
    }
}

TEST(SpokenForms, MoneyIsSaidWithItsCurrency)
{
    ExpectReadings({
        {"\xA3" "5", "five pounds"},
        {"\x80" "20", "twenty euros"},
        {"\xA5" "500", "five hundred yen"},
        {"99\xA2", "ninety nine cents"},
        {"1\xA2", "one cent"},
        {"\xA3" "1", "one pound"},
        {"\x80" "1", "one euro"},
        {"$1", "one dollar"},
        {"\xA3" "1.50", "one pound fifty"},
        {"\xA3" "0.50", "fifty pence"},
        {"\xA3" "5.00", "five pounds"},
        {"\x80" "2.05", "two euros five cents"},
        {"$12.50", "twelve dollars fifty cents"},
        {"$1.01", "one dollar one cent"},
        {"$0.99", "ninety nine cents"},
        {"\xA3" "1,000,000", "one million pounds"},
        {"\xA3" "2.5", "two point five pounds"},
        // After the amount, with or without a blank, and the euro's decimal comma.
        {"5\xA3", "five pounds"},
        {"20 \x80", "twenty euros"},
        {"20,50 \x80", "twenty euros fifty cents"},
        {"5$", "five dollars"},
        {"100 \xA5", "one hundred yen"},
        // In a sentence, in brackets, before a mark.
        {"It costs \xA3" "5.", "it costs five pounds."},
        {"(\x80" "20)", "twenty euros"},
        {"\xA3" "5, please", "five pounds, please"},
    });
}

TEST(SpokenForms, DatesAreSaidAsDates)
{
    ExpectReadings({
        {"1/2/2024", "January second, twenty twenty four"},
        {"12/31/99", "December thirty first, ninety nine"},
        {"1/2/05", "January second, oh five"},
        {"7/4/1776", "July fourth, seventeen seventy six"},
        {"3/15/2005", "March fifteenth, two thousand five"},
        {"1/1/1900", "January first, nineteen hundred"},
        {"6/1/1905", "June first, nineteen oh five"},
        {"11-22-2010", "November twenty second, twenty ten"},
        {"2024-01-02", "January second, twenty twenty four"},
        {"2000-02-29", "February twenty ninth, two thousand"},
        {"Jan. 5", "January fifth"},
        {"Sept. 21st", "September twenty first"},
        {"Dec. 25, 2024", "December twenty fifth, twenty twenty four"},
        {"March 3 2023", "March third, twenty twenty three"},
        {"Feb.", "February"},
        {"Aug. 2024", "August twenty twenty four"},
        {"5 Jan. 2024", "the fifth of January, twenty twenty four"},
        {"Tue., Mar. 3", "Tuesday, March third"},
        {"Thurs. and Sat.", "Thursday and Saturday"},
        {"See you on 4/7/2024!", "see you on April seventh, twenty twenty four!"},
    });
}

TEST(SpokenForms, ServiceAndPhoneNumbersAreSaidDigitByDigit)
{
    ExpectReadings({
        {"call 911", "call nine one one"},
        {"Call 999.", "call nine nine nine."},
        {"112", "one one two"},
        {"411", "four one one"},
        {"555-123-4567", "five five five, one two three, four five six seven"},
        {"555.123.4567", "five five five, one two three, four five six seven"},
        {"555 123 4567", "five five five, one two three, four five six seven"},
        {"(555) 123-4567", "five five five, one two three, four five six seven"},
        {"(555)123-4567", "five five five, one two three, four five six seven"},
        {"1-800-555-0199", "one, eight zero zero, five five five, zero one nine nine"},
        {"555-0199", "five five five, zero one nine nine"},
        {"020 7946 0958", "zero two zero, seven nine four six, zero nine five eight"},
        {"01632 960123", "zero one six three two, nine six zero one two three"},
    });
}

// Their neighbours stay as the front end reads them: what only looks like a form is not one.
TEST(SpokenForms, NeighboursOfTheFormsAreReadAsBefore)
{
    ExpectReadings({
        {"21st", "twenty first"},
        {"3rd", "third"},
        {"1/2", "a half"},
        {"in 1911", "in nineteen eleven"},
        {"$911", "nine hundred eleven dollars"},
        {"9110", "nine thousand one hundred ten"},
        {"He sat.", "he sat."},
        {"Janet", "Janet"},
    });
    struct {
        const char* typed;
        const char* neverSaid;
    } lookalikes[] = {
        {"13/1/2024", "January"},
        {"1/32/2024", "January"},
        {"2024-13-01", "January"},
        {"x911", "nine one one"},
        {"911th", "nine one one"},
        {"12-34-5678", "one two,"},  // not a phone number: no pause after a group
        {"£" "x5", "pounds"},
    };
    for (const auto& lookalike : lookalikes)
        EXPECT_EQ(Sounds(Scan(lookalike.typed)).find(Sounds(Scan(lookalike.neverSaid))), std::string::npos)
            << lookalike.typed;
}

TEST(SpokenForms, AccentedLettersAreReadAsTheirPlainLetters)
{
    ExpectReadings({
        {"na\xEFve", "naive"},
        {"caf\xE9", "cafe"},
        {"Zo\xEB", "Zoe"},
        {"fa\xE7" "ade", "facade"},
        {"jalape\xF1o", "jalapeno"},
        {"CR\xC8ME BR\xDBL\xC9" "E", "creme brulee"},
    });
}

// A character that the program's character set has no form for reaches the library as the
// substitute character, and is read as nothing: no pause, no mark.
TEST(SpokenForms, CharactersWithoutAFormAreNothing)
{
    ExpectReadings({
        {"hello\x1A", "hello"},
        {"I am \x1A happy", "I am happy"},
        {"\x1A\x1A", ""},
        {"ca\x1At", "cat"},
    });
}

}
