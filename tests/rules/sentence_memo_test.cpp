#include "rules/ansi_text.h"
#include "rules/front_end.h"
#include "rules/input_bound.h"
#include "rules/phoneme_string.h"
#include "rules/sentence_memo.h"
#include "rules/sentences.h"
#include "rules/spoken_forms.h"
#include "tests/rules/phoneme_string_check.h"
#include "tests/rules/prose_corpus.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using rules::PhonemeText;
using rules::SentenceMemo;
using rules_testing::Scan;

namespace {

// The text analysed at once, as the library did before it read sentence by sentence.
std::string WholeTextAnalysis(const std::string& text)
{
    return rules::PhonemeString(rules::ScanText(rules::BoundedText(rules::PlainText(rules::SpokenForms(text)))));
}

PhonemeText Part(std::size_t length)
{
    return PhonemeText{std::string(length, 'x'), {static_cast<std::uint32_t>(length)}};
}

}

// The library loaded and freed around each scan, as the program calls it: the first scan of the
// corpus analyses every sentence, the scans after an edit mostly assemble remembered ones.
TEST(SentenceMemo, AssemblesTheSameStringAsTheWholeTextAnalysis)
{
    std::string corpus = rules_testing::ProseCorpus(2300);
    std::string bounded = rules::BoundedText(rules::PlainText(rules::SpokenForms(corpus)));
    // Cut where the library cuts: at least 2,000 sentences.
    ASSERT_GE(rules::Sentences(bounded).size(), 2000u);
    std::string whole = WholeTextAnalysis(corpus);
    ASSERT_EQ(rules_testing::Problem(whole), "");

    EXPECT_TRUE(Scan(corpus) == whole) << "the first scan differs from the whole-text analysis";
    EXPECT_GT(rules::ResidentSentenceMemo().Entries(), 1000u) << "the memo outlives the unload";
    EXPECT_TRUE(Scan(corpus) == whole) << "the scan from the memo differs";
}

TEST(SentenceMemo, AnEditAnywhereGivesTheWholeTextAnalysisOfTheNewText)
{
    const std::string text = rules_testing::ProseCorpus(40);
    ASSERT_EQ(Scan(text), WholeTextAnalysis(text));
    std::size_t middle = text.find(". ", text.size() / 2);
    ASSERT_NE(middle, std::string::npos);
    struct {
        const char* what;
        std::string text;
    } edits[] = {
        {"a letter typed at the end", text + "a"},
        {"a word typed in the middle", text.substr(0, middle) + " record" + text.substr(middle)},
        // The part of speech of the words around the cut depends on the words beside them.
        {"a sentence's last word changed", text.substr(0, middle) + "s" + text.substr(middle)},
        {"a sentence end taken away", text.substr(0, middle) + text.substr(middle + 1)},
        {"a sentence end put in", text.substr(0, middle / 2) + ". " + text.substr(middle / 2)},
        {"a title before the cut", text.substr(0, middle) + " Mr" + text.substr(middle)},
        // The front end writes no mark for "S,t!!": the phrase goes on into the next sentence.
        {"a sentence end read as none", text.substr(0, middle) + " S,t!! Oh" + text.substr(middle)},
    };
    for (const auto& edit : edits)
        EXPECT_EQ(Scan(edit.text), WholeTextAnalysis(edit.text)) << edit.what;
}

// Typing and deleting anywhere, marks and titles too, as a user edits a long text.
TEST(SentenceMemo, EditsAtRandomGiveTheWholeTextAnalysisOfTheNewText)
{
    const char* inserted[] = {".",  " ",     "a",  "A",  ". ", "!",  "? ",  "\"",
                              ") ", " Mr. ", "Dr", "'s", ",",  "\n", "...", " . "};
    constexpr unsigned kinds = std::size(inserted) + 4;
    std::string text = rules_testing::ProseCorpus(40);
    unsigned state = 7;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (int edit = 0; edit < 120; ++edit) {
        std::size_t at = next() % text.size();
        unsigned kind = next() % kinds;
        if (kind < std::size(inserted))
            text.insert(at, inserted[kind]);
        else
            text.erase(at, kind - std::size(inserted) + 1);
        ASSERT_EQ(Scan(text), WholeTextAnalysis(text)) << "edit " << edit << " at " << at;
    }
}

TEST(SentenceMemo, KeepsWithinItsBoundDroppingTheLeastRecentlyUsed)
{
    constexpr std::size_t bound = 16 * 1024;
    SentenceMemo memo(bound);
    memo.Remember("first", Part(100));
    for (int i = 0; i < 1000; ++i) {
        memo.Remember("sentence " + std::to_string(i), Part(static_cast<std::size_t>(i % 300)));
        // Used on every keystroke, the first never becomes the least recently used.
        ASSERT_NE(memo.Find("first"), nullptr) << i;
        ASSERT_LE(memo.Bytes(), bound) << i;
    }
    EXPECT_EQ(memo.Find("sentence 0"), nullptr);
    const PhonemeText* last = memo.Find("sentence 999");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text, std::string(999 % 300, 'x'));
    EXPECT_GT(memo.Bytes(), bound / 2) << "it fills up to its bound, not far below it";
}

TEST(SentenceMemo, APartLargerThanTheBoundIsNotKept)
{
    SentenceMemo memo(1024);
    memo.Remember("small", Part(10));
    memo.Remember("huge", Part(4096));
    EXPECT_EQ(memo.Find("huge"), nullptr);
    EXPECT_NE(memo.Find("small"), nullptr);
    EXPECT_LE(memo.Bytes(), 1024u);
}

TEST(SentenceMemo, TheProcessMemoHoldsAboutFourMegabytes)
{
    SentenceMemo& memo = rules::ResidentSentenceMemo();
    for (int i = 0; memo.Bytes() < (3 << 20); ++i)
        memo.Remember("filler " + std::to_string(i), Part(2000));
    for (int i = 0; i < 2000; ++i) {
        memo.Remember("more " + std::to_string(i), Part(2000));
        ASSERT_LE(memo.Bytes(), std::size_t{4} << 20);
    }
    EXPECT_GT(memo.Bytes(), std::size_t{3} << 20);
}
