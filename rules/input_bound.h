#pragma once
// Plain text cut to what Flite's English front end can take, applied just before its tokenizer.
//
// Its tokenizer copies a token's closing marks into a buffer that it grows only once, to 307
// bytes: a word followed by 307 or more of them writes past the buffer. And a token that
// becomes many words or phones makes the front end quadratic in their number (100,000 letters
// take minutes and gigabytes). Text whose runs of marks and tokens are within the bounds passes
// unchanged, so ordinary text is spoken exactly as without the bound.

#include <cstddef>
#include <string>
#include <string_view>

namespace rules {

// The characters the front end strips from the end of a token as its punctuation.
constexpr std::string_view frontEndMarks = "\"'`.,:;!?(){}[]";

// A token's opening or closing marks, when there are more than this, become their different
// marks once each, in the order they first come (twice, when there is only one): the mark
// written for the token stays the same. Far below the front end's limit of 306.
constexpr std::size_t mostMarksInRun = 32;

// A token longer than this is cut into pieces, each but the last a character shorter and
// followed by a closing bracket and a blank: the bracket ends a phrase in the front end, which
// keeps its work linear, and is written as no mark. Longer than any word, number or e-mail
// address (254 at most) and than most web addresses.
constexpr std::size_t longestToken = 256;

// The text with both bounds applied. Blanks, tabs and line ends separate tokens, as in the
// front end.
std::string BoundedText(std::string_view plainText);

}
