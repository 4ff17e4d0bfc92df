#include "tests/rules/phoneme_string_check.h"

#include <gtest/gtest.h>

#include <string>

using rules_testing::Problem;
using rules_testing::Scan;
using rules_testing::Unleveled;

// The phonemes and their groups, left at one pitch: what the pitch does is tested on its own.
TEST(TextScan, ReadsWhatUsersType)
{
    struct {
        const char* text;
        const char* phonemes;
    } cases[] = {
        {"hello", "[SP-HH HH-AX AX-L L-OW OW-SP]"},
        {"Hello, world!", "[SP-HH HH-AX AX-L L-OW OW-SP] , [SP-W W-ER ER-L L-D D-SP] !"},
        // A phrase is one group: its words are joined by the diphones that cross between them.
        {"I would like,", "[SP-AY AY-W W-UH UH-D D-L L-AY AY-K K-SP] ,"},
        {"Yes, I would like, please.",
         "[SP-Y Y-EH EH-S S-SP] , [SP-AY AY-W W-UH UH-D D-L L-AY AY-K K-SP] , "
         "[SP-P P-L L-IY IY-Z Z-SP] ."},
        // The phrasing breaks after a quotation too, where no mark is written.
        {"\"Yes\" he said", "[SP-Y Y-EH EH-S S-SP] [SP-HH HH-IY IY-S S-EH EH-D D-SP]"},
        {"3:45", "[SP-TH TH-R R-IY IY-F F-AO AO-R R-T T-IY IY-F F-AY AY-V V-SP]"},
        {"$12.50",
         "[SP-T T-W W-EH EH-L L-V V-D D-AA AA-L L-ER ER-Z Z-F F-IH IH-F F-T T-IY IY-S S-EH "
         "EH-N N-T T-S S-SP]"},
        // A sound that ends one word and starts the next is two phonemes, N-N.
        {"1999", "[SP-N N-AY AY-N N-T T-IY IY-N N-N N-AY AY-N N-T T-IY IY-N N-AY AY-N N-SP]"},
        // The words of one token stay together even where its punctuation ends the phrase.
        {"21st,", "[SP-T T-W W-EH EH-N N-T T-IY IY-F F-ER ER-S S-T T-SP] ,"},
        {"Dr. Smith", "[SP-D D-AA AA-K K-T T-ER ER-S S-M M-IH IH-TH TH-SP]"},
        {"don't", "[SP-D D-OW OW-N N-T T-SP]"},
        // The clitic stays inside its word, with no pause before it.
        {"it's", "[SP-IH IH-T T-S S-SP]"},
        {"the cat's", "[SP-DH DH-AX AX-K K-AE AE-T T-S S-SP]"},
        {"it's, he said", "[SP-IH IH-T T-S S-SP] , [SP-HH HH-IY IY-S S-EH EH-D D-SP]"},
        {"WHO?", "[SP-HH HH-UW UW-SP] ?"},
        // Windows-1252: accented letters as plain ones, the typographic apostrophe as "'",
        // and the euro sign as a blank.
        {"na\xEFve \x80 caf\xE9", "[SP-N N-AY AY-IY IY-V V-K K-AX AX-F F-EY EY-SP]"},
        {"don\x92t", "[SP-D D-OW OW-N N-T T-SP]"},
        {"", ""},
        {"  \t\r\n ", ""},
    };
    for (const auto& c : cases) {
        std::string phonemes = Scan(c.text);
        EXPECT_EQ(Problem(phonemes), "") << c.text << ": " << phonemes;
        EXPECT_EQ(Unleveled(phonemes), c.phonemes) << c.text;
    }
}

TEST(TextScan, UnknownWordsAreSpokenByLetterToSoundRules)
{
    std::string phonemes = Scan("zorblat");
    EXPECT_EQ(Unleveled(phonemes), "[SP-Z Z-AO AO-R R-B B-L L-AE AE-T T-SP]");
}

TEST(TextScan, MarksAloneGiveMarksOnly)
{
    for (const char* text : {"   , ; ...  ", "?!", "- - -", "\x85\x97"}) {
        std::string phonemes = Scan(text);
        EXPECT_EQ(Problem(phonemes), "") << text << " gave " << phonemes;
        EXPECT_EQ(phonemes.find('['), std::string::npos) << text << " gave " << phonemes;
    }
}

TEST(TextScan, TheSameTextAlwaysGivesTheSameString)
{
    const char* text = "On 4/7/2024 at 10:30, Mr. O'Neill paid $3,000.25 for 2 tickets!";
    std::string first = Scan(text);
    EXPECT_EQ(Problem(first), "");
    EXPECT_EQ(Scan(text), first);
}

TEST(TextScan, LongTextsAreReadWhole)
{
    std::string sentence = "The quick brown fox, aged 12, jumped over 3 lazy dogs at 5:15 today. ";
    std::string text;
    while (text.size() + sentence.size() <= 10000)
        text += sentence;
    text.resize(10000, 'x');
    int wholeLength = 0;
    std::string phonemes = Scan(text, 1 << 20, &wholeLength);
    EXPECT_EQ(Problem(phonemes), "");
    EXPECT_EQ(wholeLength, static_cast<int>(phonemes.size()));
    std::string once = Scan(sentence);
    std::size_t copies = 0;
    for (std::size_t at = phonemes.find(once); at != std::string::npos; at = phonemes.find(once, at + 1))
        ++copies;
    EXPECT_EQ(copies, text.size() / sentence.size());

    std::string longWord(300, 'b');
    longWord.replace(0, 3, "abr");
    phonemes = Scan(longWord);
    EXPECT_EQ(Problem(phonemes), "");
    EXPECT_FALSE(phonemes.empty());
}
