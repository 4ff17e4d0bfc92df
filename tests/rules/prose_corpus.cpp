/*
 * Builds English-like text of any length from tables of phrases, drawn by a small generator that
 * the seed alone sets going. Each sentence is an opener, subject, verb, object and tail, sometimes
 * with a second clause or a prefix, then an end mark and a break. All draws come from one Picker
 * in a fixed order, so the same arguments give the same text; adding a draw, or resizing or
 * reordering a table, changes the text for the seeds in use.
 */
#include "tests/rules/prose_corpus.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace rules_testing {
namespace {

// A linear congruential generator written out here, so its sequence does not depend on the
// standard library's distributions.
class Picker {
public:
    explicit Picker(std::uint32_t seed) : state(seed) {}
    std::uint32_t Next()
    {
        // Unsigned arithmetic wraps at 32 bits, which the generator needs. With an odd increment
        // and a multiplier one above a multiple of four, it passes through all 2^32 states before
        // repeating, whatever the seed.
        state = state * 1664525u + 1013904223u;
        // The lowest bits of such a state repeat after very few steps, so eight are dropped before
        // the remainder is taken. From seed 0 the first state is 1013904223, which gives 3960563.
        return state >> 8;
    }
    template <std::size_t N>
    std::string_view From(const std::array<std::string_view, N>& words)
    {
        // An entry written several times in a table is drawn that much more often. The table must
        // not be empty, as N is the divisor.
        return words[Next() % N];
    }
    // Uses up one draw whether the answer is yes or no; n must not be 0.
    bool OneIn(std::uint32_t n) { return Next() % n == 0; }

private:
    std::uint32_t state;
};

// The sizes are written out in these tables: a list shorter than its size would compile and leave
// empty entries at its end to be drawn. The subjects serve both clauses, so they are stored as
// they stand in mid-sentence.
constexpr std::array<std::string_view, 22> subjects = {"the nurse",
                                                       "my brother",
                                                       "Dr. Smith",
                                                       "Mrs. Garcia",
                                                       "Mr. O'Neill",
                                                       "she",
                                                       "we",
                                                       "they",
                                                       "the old man",
                                                       "J. R. Hall",
                                                       "our neighbour",
                                                       "the doctor",
                                                       "a friend of mine",
                                                       "St. John",
                                                       "everyone",
                                                       "the children",
                                                       "Prof. Lee",
                                                       "the U.S. team",
                                                       "Ms. Brown",
                                                       "he",
                                                       "I",
                                                       "you"};
constexpr std::array<std::string_view, 20> verbs = {
    "will read",   "read",     "lives near", "wants to live in", "left",           "found",       "will record",
    "wrote about", "can lead", "brought",    "cleaned",          "could not find", "asked about", "moved",
    "painted",     "wound",    "tears up",   "will present",     "closed",         "needs"};
// Here too one spelling can have two sounds, as in "the wind", "the bass" or "the row of houses",
// beside numbers, ordinals and a price.
constexpr std::array<std::string_view, 24> objects = {"the letter",
                                                      "a record of it",
                                                      "the lead pipe",
                                                      "the present",
                                                      "my book",
                                                      "the window",
                                                      "a glass of water",
                                                      "the 3 boxes",
                                                      "the bill of $12.50",
                                                      "the report",
                                                      "an apple",
                                                      "the 21st",
                                                      "the live show",
                                                      "the wind",
                                                      "a tear in the coat",
                                                      "the minute hand",
                                                      "the object",
                                                      "it",
                                                      "them",
                                                      "the bass",
                                                      "the dove",
                                                      "Elm St.",
                                                      "the 2nd floor",
                                                      "the row of houses"};
// Each tail that is not empty brings its own leading blank, so an empty one, 3 in 18, leaves no
// stray blank before the end mark.
constexpr std::array<std::string_view, 18> tails = {"",
                                                    "",
                                                    "",
                                                    " at 3:45",
                                                    " on 4/7/2024",
                                                    " at 10 a.m.",
                                                    " in 1999",
                                                    " before tea",
                                                    " yesterday",
                                                    " for 2 hours",
                                                    " (again)",
                                                    " with 25% off",
                                                    " at No. 10",
                                                    " e.g. on Monday",
                                                    " near Main St",
                                                    " by 6 p.m.",
                                                    " since Jan. 5",
                                                    " at about 7"};
// Openers carry their trailing blank, by which ProseCorpus decides on the capital letter.
constexpr std::array<std::string_view, 10> openers = {
    "", "", "", "", "Then ", "Yes, ", "Well... ", "However, ", "\"Look,\" she said, ", "Oh! "};
// A plain full stop is drawn 4 times in 12. The end is added whatever comes before it, so "Elm
// St." may be followed by a second dot.
constexpr std::array<std::string_view, 12> ends = {".",   ".",   ".",  ".",  "?",     "!",
                                                   "...", ".\"", "?)", "!!", ". . .", ";"};
// Half the draws give a single blank; the others put two blanks, line ends or a tab between
// sentences.
constexpr std::array<std::string_view, 8> breaks = {" ", " ", " ", " ", "  ", "\n", "\n\n", "\t"};

// Changes only a first letter from a to z; an empty text or one that starts with a capital comes
// back as it was.
std::string Capitalised(std::string_view words)
{
    std::string text(words);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}

// A count of zero or less gives an empty string.
std::string ProseCorpus(int sentences, unsigned seed)
{
    Picker pick(seed);
    std::string text;
    for (int i = 0; i < sentences; ++i) {
        // With seed 0 the first draw is 3960563, whose remainder by 10 is 3, an empty opener; the
        // next is 4673577, whose remainder by 22 is 7, so the text starts with "They".
        std::string sentence(pick.From(openers));
        // After "Oh! " the sentence goes on in lower case, as people type it.
        bool capitalised = sentence.empty() || sentence.ends_with(". ");
        std::string_view subject = pick.From(subjects);
        sentence += capitalised ? Capitalised(subject) : std::string(subject);
        sentence += ' ';
        sentence += pick.From(verbs);
        sentence += ' ';
        sentence += pick.From(objects);
        sentence += pick.From(tails);
        // The second clause has a subject, verb and object but no tail, and its subject is never
        // capitalised.
        if (pick.OneIn(5)) {
            sentence += ", and ";
            sentence += pick.From(subjects);
            sentence += ' ';
            sentence += pick.From(verbs);
            sentence += ' ';
            sentence += pick.From(objects);
        }
        // Now and then a sentence that starts in lower case or with a number.
        if (pick.OneIn(15))
            sentence = "and so " + sentence;
        else if (pick.OneIn(20))
            sentence = std::to_string(pick.Next() % 30) + " of them knew. " + sentence;
        // Added after any prefix, so the mark ends the whole sentence. The prefixes leave the
        // capital alone, which allows "and so The nurse".
        sentence += pick.From(ends);
        text += sentence;
        // The last sentence gets a break as well, so a text that is not empty ends in white space.
        text += pick.From(breaks);
    }
    return text;
}

}
