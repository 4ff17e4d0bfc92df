/*
 * Looks words up in dictionary files written for each test and checks what LookupWord leaves
 * behind: the return value, the word buffer, the messages shown, the cursor and the open files.
 * The word goes in and its replacement comes out through the same buffer, so a buffer used again
 * has to be refilled first. Files with chosen contents come from DictionaryBytes or Form, while
 * one test goes through Save to see a replaced file.
 */
#include "platform/user.h"
#include "tests/dictionary/dictionary_fixture.h"
#include "tests/support/open_files.h"

#include <cstring>

using namespace dictionary_testing;
using testing_support::WriteFileBytes;

namespace {

struct LookupCase {
    const char* what;
    std::vector<std::string> entries; // in file order
    const char* word;
    short found;
    const char* result; // the word buffer afterwards
};

TEST_F(DictionaryTest, LookupFindsTheFirstMatchingEntry)
{
    // Blanks around a replacement are dropped but those inside it stay: "TOMATO TO  MAH\tTO "
    // gives "TO  MAH\tTO". After a miss the buffer must still hold the word asked for.
    const LookupCase cases[] = {
        {"exact word", {"GIF JIF", "TOMATO TOMAHTO"}, "GIF", 1, "JIF"},
        {"second entry", {"GIF JIF", "TOMATO TOMAHTO"}, "TOMATO", 1, "TOMAHTO"},
        {"case differs", {"GIF JIF"}, "Gif", 0, "Gif"},
        {"lower-case entry never found", {"gif jif"}, "GIF", 0, "GIF"},
        {"word alone gives itself back", {"GIF"}, "GIF", 1, "GIF"},
        {"replacement of several words", {"TOMATO TO  MAH\tTO "}, "TOMATO", 1, "TO  MAH\tTO"},
        {"all-blank entry matches nothing and ends nothing", {"ABC X", "   ", "GIF JIF"}, "GIF", 1, "JIF"},
        {"first of two entries decides", {"GIF JIF", "GIF GIFF"}, "GIF", 1, "JIF"},
        {"word is a prefix", {"GIFT PRESENT"}, "GIF", 0, "GIF"},
        {"empty word", {"GIF JIF"}, "", 0, ""},
        {"no entries", {}, "GIF", 0, "GIF"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(Path(), DictionaryBytes(c.entries));
        // Sized for a whole entry, since the replacement can outgrow the word: TOMATO has six
        // letters, TOMAHTO seven.
        char word[DICT_ENTRY_SIZE];
        std::strcpy(word, c.word);
        EXPECT_EQ(LookupWord(0, word, Path().c_str()), c.found);
        EXPECT_STREQ(word, c.result);
    }
    // The log is not cleared between cases, so this one check covers hits and misses alike.
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(DictionaryTest, LookupInAMissingFileFindsNothingSilently)
{
    HCURSOR before = GetCursor();
    char word[DICT_ENTRY_SIZE] = "GIF";
    EXPECT_EQ(LookupWord(0, word, Path().c_str()), 0);
    EXPECT_STREQ(word, "GIF");
    EXPECT_TRUE(log.messages().empty());
    EXPECT_EQ(GetCursor(), before);
}

TEST_F(DictionaryTest, LookupReportsADamagedFileAndLeavesTheWord)
{
    // The count promises three entries; the word is not among the two present.
    WriteFileBytes(Path(), Form(Chunk("INFO", "3\0"s) + Chunk("W000", "A B\0"s) + Chunk("W001", "C D\0"s)));
    auto openBefore = testing_support::OpenFiles();
    HCURSOR before = GetCursor();
    char word[DICT_ENTRY_SIZE] = "GIF";
    EXPECT_EQ(LookupWord(0, word, Path().c_str()), 0);
    EXPECT_STREQ(word, "GIF");
    // Messages number entries without padding: the third entry, stored as W002, is W2 here.
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Can't descend W2 chunk in " + Path() + "!"});
    EXPECT_EQ(GetCursor(), before);
    EXPECT_EQ(testing_support::OpenFiles(), openBefore);

    // A find before the damage ends the scan there, so the damage is never reached.
    log.clear();
    std::strcpy(word, "C");
    EXPECT_EQ(LookupWord(0, word, Path().c_str()), 1);
    EXPECT_STREQ(word, "D");
    EXPECT_TRUE(log.messages().empty());

    // An entry the count leaves out is reported once the counted ones are all looked at.
    WriteFileBytes(Path(), Form(Chunk("INFO", "1\0"s) + Chunk("W000", "A B\0"s) + Chunk("W001", "C D\0"s)));
    // C stands in W001, but a count of 1 lets only W000 be compared, so the word is not found.
    std::strcpy(word, "C");
    EXPECT_EQ(LookupWord(0, word, Path().c_str()), 0);
    EXPECT_STREQ(word, "C");
    EXPECT_EQ(log.texts(), std::vector<std::string>{"File format 'INFO' error in " + Path() + "!"});
    EXPECT_EQ(testing_support::OpenFiles(), openBefore);
}

TEST_F(DictionaryTest, LookupSeesTheFileAsLastSaved)
{
    ASSERT_EQ(Save(Path(), {"GIF JIF"}), 1);
    char word[DICT_ENTRY_SIZE] = "GIF";
    ASSERT_EQ(LookupWord(0, word, Path().c_str()), 1);
    ASSERT_EQ(Save(Path(), {"GIF GHIF"}), 1);
    // The first lookup has turned the buffer into JIF; GHIF can then come only from the second
    // save.
    std::strcpy(word, "GIF");
    EXPECT_EQ(LookupWord(0, word, Path().c_str()), 1);
    EXPECT_STREQ(word, "GHIF");
}

TEST_F(DictionaryTest, LookupOfTheLastOfAThousandEntries)
{
    std::vector<std::string> entries;
    // Counting from 0 makes WORD999 the last of a thousand, and its id W999 still fits the four
    // characters of a chunk id.
    for (int n = 0; n < DICT_MAX_ENTRIES; ++n)
        entries.push_back("WORD" + std::to_string(n) + " SAID " + std::to_string(n));
    WriteFileBytes(Path(), DictionaryBytes(entries));
    char word[DICT_ENTRY_SIZE] = "WORD999";
    EXPECT_EQ(LookupWord(0, word, Path().c_str()), 1);
    EXPECT_STREQ(word, "SAID 999");
}

}
