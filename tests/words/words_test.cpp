/*
 * Checks the word functions through tables of cases that give the input, the expected return value
 * and the text left behind. Results of zero or more count words or characters, negative ones name
 * the reason for a refusal, and several rows exist to fix which reason wins when two apply.
 * Buffers are filled with a mark beforehand, so the tests also see whether a refused call wrote
 * anything and whether a successful one wrote too far.
 */
#include "words/words.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A destination that starts filled with a mark, so an untouched buffer can be told apart.
struct Destination {
    char bytes[64];
    Destination() { std::memset(bytes, '#', sizeof bytes); }
    // A single changed byte is enough to give false, so even a lone NUL written by a refused call
    // is noticed.
    bool Untouched() const
    {
        for (char c : bytes)
            if (c != '#')
                return false;
        return true;
    }
};

// One row for the three copying functions, so that they can share ExpectCopy. HeadWords and
// TailWords ignore first, and their rows set it to 0.
struct CopyCase {
    const char* name;
    short first; // word number, MidWords only
    short count;
    const char* text;
    short result;
    const char* copied; // nullptr: destination untouched
};

// The result is compared in both cases; a null copied then demands that no byte was written, which
// differs from an empty string, where a NUL must have been.
void ExpectCopy(const CopyCase& c, short result, const Destination& destination)
{
    SCOPED_TRACE(c.name);
    EXPECT_EQ(result, c.result);
    if (c.copied)
        EXPECT_STREQ(destination.bytes, c.copied);
    else
        EXPECT_TRUE(destination.Untouched());
}

}

// The five are space, tab, carriage return, line feed and form feed. A vertical tab does not
// separate, so "a\vb" is one word, and neither does the byte A0, which makes a word by itself
// after "caf\xE9 ".
TEST(CountWords, CountsRunsBetweenTheFiveWhitespaceCharacters)
{
    struct {
        const char* text;
        short words;
    } cases[] = {
        {"", 0}, {"  ab\tcd\r\n", 2}, {"a\vb", 1}, {"\f\fone", 1}, {"caf\xE9 \xA0", 2}, {" \t\r\n\f", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountWords(c.text), c.words) << c.text;
}

// Leading blanks are skipped. If the text has fewer words than asked for, the copy runs to its
// very end: "ab  " with count 2 returns 1 and keeps both blanks.
TEST(HeadWords, CopiesFromTheFirstWordToTheEndOfTheCountedOne)
{
    const CopyCase cases[] = {
        {"two of three", 0, 2, "  one two three", 2, "one two"},
        {"fewer words keep trailing blanks", 0, 2, "ab  ", 1, "ab  "},
        {"empty text", 0, 1, "", -2, nullptr},
        {"blanks only", 0, 1, "   ", -2, nullptr},
        {"negative count", 0, -1, "ab", -1, nullptr},
        {"zero count", 0, 0, "ab", 0, nullptr},
        {"word only", 0, 1, "\tword\n", 1, "word"},
    };
    for (const auto& c : cases) {
        Destination destination;
        ExpectCopy(c, HeadWords(c.count, c.text, destination.bytes), destination);
    }
}

// The mirror of HeadWords: trailing blanks go, and leading ones stay when the words run out. Empty
// text gives 0 here, where HeadWords gives -2; text of blanks gives -2 in both.
TEST(TailWords, CopiesTheLastWordsWithoutTrailingWhitespace)
{
    const CopyCase cases[] = {
        {"last word", 0, 1, "xy ab ", 1, "ab"},
        {"single letter", 0, 1, "a", 1, "a"},
        {"blank each side", 0, 1, " a ", 1, "a"},
        {"fewer words keep leading blanks", 0, 3, "  ab cd", 2, "  ab cd"},
        {"two of three", 0, 2, "one two three", 2, "two three"},
        {"empty text", 0, 1, "", 0, nullptr},
        {"blanks only", 0, 1, "   ", -2, nullptr},
        {"negative count", 0, -1, "ab", -1, nullptr},
        {"zero count", 0, 0, "ab", 0, nullptr},
    };
    for (const auto& c : cases) {
        Destination destination;
        ExpectCopy(c, TailWords(c.count, c.text, destination.bytes), destination);
    }
}

// Words are numbered from 1. A first below 1 gives -4 even if the count is negative as well, and a
// first past the last word gives -3. A huge count such as 30000 serves as "all the rest" and
// returns the 3 words there were.
TEST(MidWords, CopiesCountWordsFromTheFirstNamed)
{
    const CopyCase cases[] = {
        {"middle and last", 2, 2, "one two three", 2, "two three"},
        {"fewer words run to the end", 2, 5, "one  two  three  ", 2, "two  three  "},
        {"first beyond the words", 4, 1, "one two three", -3, nullptr},
        {"first below one", 0, 1, "one two", -4, nullptr},
        {"first checked before count", 0, -1, "one two", -4, nullptr},
        {"negative count", 1, -1, "one two", -1, nullptr},
        {"zero count", 2, 0, "one two", 0, nullptr},
        {"replacement of an entry", 2, 30000, "dr doctor of medicine", 3, "doctor of medicine"},
        {"empty text", 1, 1, "", -3, nullptr},
    };
    for (const auto& c : cases) {
        Destination destination;
        ExpectCopy(c, MidWords(c.first, c.count, c.text, destination.bytes), destination);
    }
}

TEST(WordCopies, ASpanLongerThanTheCallersBufferIsRefused)
{
    // With 300 characters the word exceeds the 256 bytes whichever function copies it, and each
    // has to refuse with -5 instead of cutting it.
    std::string longWord(300, 'w');
    std::string text = "x " + longWord;
    char buffer[256];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(TailWords(1, text.c_str(), buffer, sizeof buffer), -5);
    EXPECT_EQ(HeadWords(2, text.c_str(), buffer, sizeof buffer), -5);
    EXPECT_EQ(MidWords(2, 1, text.c_str(), buffer, sizeof buffer), -5);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(buffer[255], '#');

    // The longest span that fits: 255 characters and the NUL fill the 256 bytes exactly.
    std::string fits(255, 'f');
    EXPECT_EQ(TailWords(1, fits.c_str(), buffer, sizeof buffer), 1);
    EXPECT_EQ(std::string(buffer), fits);
}

// Works in place. "xy ab " with count 1 loses the word and the blanks on both sides of it, leaving
// "xy"; a negative or zero count changes nothing, not even trailing blanks.
TEST(DropTailWords, RemovesWordsAndTheWhitespaceBeforeThem)
{
    struct {
        const char* name;
        short count;
        const char* text;
        short result;
        const char* left;
    } cases[] = {
        {"last word", 1, "xy ab ", 1, "xy"},        {"only word", 1, "  hello ", 1, ""},
        {"two words", 2, "a b c ", 2, "a"},         {"blanks only", 1, "   ", 0, ""},
        {"more than there are", 5, "ab cd", 2, ""}, {"negative count", -1, "ab cd", -1, "ab cd"},
        {"zero count", 0, "ab cd ", 0, "ab cd "},   {"tabs and line ends", 1, "one\r\ntwo\t", 1, "one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        char text[32];
        std::memset(text, '#', sizeof text);
        std::strcpy(text, c.text);
        // Taken before the call, which shortens the text; the loop below needs the old length to
        // reach all the removed bytes.
        std::size_t length = std::strlen(c.text);
        EXPECT_EQ(DropTailWords(c.count, text), c.result);
        EXPECT_STREQ(text, c.left);
        for (std::size_t i = std::strlen(c.left); i < length; ++i)
            EXPECT_EQ(text[i], '\0') << "byte " << i << " not cleared";
        // The old NUL is at length, so the next byte is the first outside the text and must still
        // hold the mark.
        EXPECT_EQ(text[length + 1], '#');
    }
}

// The result is the number of characters really cleared: a count of 9 on "abcd" gives 4. A
// negative count gives -1 and leaves the text alone.
TEST(ClearTail, OverwritesEveryClearedByteWithNul)
{
    struct {
        short count;
        short result;
        const char* left;
    } cases[] = {
        {2, 2, "ab"}, {9, 4, ""}, {4, 4, ""}, {0, 0, "abcd"}, {-1, -1, "abcd"},
    };
    for (const auto& c : cases) {
        // Byte 4 is the text's NUL and byte 5 a mark behind it, which a count of 9 must not reach.
        char text[] = "abcd\0#";
        EXPECT_EQ(ClearTail(c.count, text), c.result) << c.count;
        EXPECT_STREQ(text, c.left);
        for (std::size_t i = std::strlen(c.left); i < 4; ++i)
            EXPECT_EQ(text[i], '\0');
        EXPECT_EQ(text[5], '#');
    }
}

// The checks run in this order: negative start -1, no capacity -2, start past the end -3, negative
// length -4, length too big for the capacity -5. The last looks at the length asked for, not at
// the text: 5 with capacity 5 is refused although "abc" would fit, while 4 passes and copies 3.
TEST(CopySpan, CopiesOrRefusesInTheOrderOfItsChecks)
{
    struct {
        const char* name;
        short start;
        short length;
        short capacity;
        short result;
        const char* copied;
    } cases[] = {
        {"start at the end", 3, 0, 5, 0, ""},
        {"start beyond the end", 4, 0, 5, -3, nullptr},
        {"length past the NUL", 1, 5, 10, 2, "bc"},
        {"whole text in a tight buffer", 0, 4, 5, 3, "abc"},
        {"length over capacity", 0, 5, 5, -5, nullptr},
        {"part of the text", 1, 1, 5, 1, "b"},
        {"negative start", -1, 1, 5, -1, nullptr},
        {"no capacity", 0, 1, 0, -2, nullptr},
        {"negative start before capacity", -1, 1, 0, -1, nullptr},
        {"capacity before start", 9, 1, 0, -2, nullptr},
        {"start before length", 9, -1, 5, -3, nullptr},
        {"negative length", 0, -1, 5, -4, nullptr},
        {"length before capacity", 0, -1, 1, -4, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Destination destination;
        EXPECT_EQ(CopySpan("abc", destination.bytes, c.start, c.length, c.capacity), c.result);
        if (c.copied)
            EXPECT_STREQ(destination.bytes, c.copied);
        else
            EXPECT_TRUE(destination.Untouched());
    }
}

TEST(CopySpan, WritesTheNulRightAfterTheCopiedCharacters)
{
    Destination destination;
    EXPECT_EQ(CopySpan("abcdef", destination.bytes, 1, 2, 3), 2);
    // Compared as four counted bytes, since a C string comparison would stop at the NUL and miss a
    // write behind it.
    EXPECT_EQ(std::string(destination.bytes, 4), std::string("bc\0#", 4));
}

// Only the last character counts, so the apostrophe in "don't" does not matter. A trailing blank
// counts as punctuation, as does D7, the multiplication sign, but the letter E9 does not.
TEST(EndsInPunctuation, TestsTheLastCharacterAsWindows1252)
{
    struct {
        const char* text;
        short result;
    } cases[] = {
        {"dr.", 1}, {"don't", 0}, {"3", 0}, {"caf\xE9", 0}, {"hello ", 1}, {"?", 1}, {"x\xD7", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EndsInPunctuation(c.text), c.result) << c.text;
}
