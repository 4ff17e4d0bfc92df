#include "rules/sentences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Pieces(std::string_view text)
{
    std::vector<std::string> pieces;
    for (std::string_view piece : rules::Sentences(text))
        pieces.emplace_back(piece);
    return pieces;
}

using Cut = std::vector<std::string>;

}

TEST(Sentences, EndAtAMarkThatEndsASentenceWhereABlankFollows)
{
    struct {
        const char* text;
        Cut pieces;
    } cases[] = {
        {"", {}},
        {"No mark at all", {"No mark at all"}},
        // The blanks begin the next piece, with the white space the front end reads before it.
        {"I am here. Are you?  Yes!\nGood.", {"I am here.", " Are you?", "  Yes!", "\nGood."}},
        {"Really... What?! Now", {"Really...", " What?!", " Now"}},
        {"Wait... What", {"Wait... What"}},
        {"\"Go home.\" She did. (Really.) Fine", {"\"Go home.\"", " She did.", " (Really.)", " Fine"}},
        // Without a blank after it, a mark ends no sentence.
        {"It costs 3.50 now.Then", {"It costs 3.50 now.Then"}},
        {"Ends here. ", {"Ends here.", " "}},
        // A full stop the front end may read as an abbreviation's, with the word after it.
        {"Dr. Smith and Mrs. Garcia came. St. John left.", {"Dr. Smith and Mrs. Garcia came.", " St. John left."}},
        {"J. R. Hall met the U.S. team at 10 a.m. today. Then",
         {"J. R. Hall met the U.S. team at 10 a.m. today.", " Then"}},
        {"near Main St. . . Mrs. Garcia. Yes", {"near Main St. . . Mrs. Garcia.", " Yes"}},
        {"Main St... Mrs. Garcia", {"Main St... Mrs. Garcia"}},
        // Marks that stand alone are no mark to the front end, and end nothing.
        {"before tea . . The end. Yes", {"before tea . . The end.", " Yes"}},
        {"Really ?! Now", {"Really ?! Now"}},
        // A question or exclamation ends its sentence after any word.
        {"Dr? Yes! No", {"Dr?", " Yes!", " No"}},
        // A longer capitalised word, or a short one in lower case, ends a sentence.
        {"I met Maria. It was me. OK", {"I met Maria.", " It was me.", " OK"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pieces(c.text), c.pieces) << c.text;
}

TEST(Sentences, NeighboursAreTheTokensNextToTheCut)
{
    EXPECT_EQ(rules::LastTokens(" She went home.", 2), "went home.");
    EXPECT_EQ(rules::LastTokens("Home.", 2), "Home.");
    EXPECT_EQ(rules::FirstTokens("  Then we left.", 2), "  Then we");
    EXPECT_EQ(rules::FirstTokens(" Yes!", 2), " Yes!");
    EXPECT_EQ(rules::LastTokens("", 2), "");
    EXPECT_EQ(rules::FirstTokens("   ", 2), "");
}
