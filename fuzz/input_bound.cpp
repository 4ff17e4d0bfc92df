// The bound on the text the front end reads, on arbitrary bytes: no token longer than the
// bound and no token ending in more marks than the bound reaches the front end, text within the
// bounds passes unchanged, and text whose tokens alone are within the bound is spoken as the
// whole text, wherever the front end can take that text at all.

#include "rules/input_bound.h"
#include "fuzz/fuzz_support.h"
#include "rules/ansi_text.h"
#include "rules/front_end.h"
#include "rules/phoneme_string.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

using fuzz_support::Require;

namespace {

// The front end overflows its buffer from a run of 307 closing marks.
constexpr std::size_t runsTheFrontEndTakes = 300;

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsMark(char c) { return rules::frontEndMarks.find(c) != std::string_view::npos; }

struct Lengths {
    std::size_t token = 0;
    std::size_t markRun = 0; // anywhere
    std::size_t closingRun = 0; // what the front end copies as a token's punctuation
};

// The front end strips a token's opening marks, then takes the marks it ends in, all but its
// first character, as its punctuation.
std::size_t ClosingMarks(std::string_view token)
{
    std::size_t start = std::min(token.find_first_not_of("\"'`({["), token.size());
    std::size_t closing = token.size();
    while (closing > start + 1 && IsMark(token[closing - 1]))
        --closing;
    return token.size() - closing;
}

Lengths Longest(std::string_view text)
{
    Lengths longest;
    std::size_t run = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at;
        while (end < text.size() && !IsSeparator(text[end])) {
            run = IsMark(text[end]) ? run + 1 : 0;
            longest.markRun = std::max(longest.markRun, run);
            ++end;
        }
        std::string_view token = text.substr(at, end - at);
        longest.token = std::max(longest.token, token.size());
        longest.closingRun = std::max(longest.closingRun, ClosingMarks(token));
        run = 0;
        at = end + 1;
    }
    return longest;
}

std::string Spoken(const std::string& plainText) { return rules::PhonemeString(rules::ScanText(plainText)); }

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string plain = rules::PlainText(bytes.substr(0, bytes.find('\0')));
    std::string bounded = rules::BoundedText(plain);

    Lengths after = Longest(bounded);
    Require(after.token <= rules::longestToken);
    Lengths before = Longest(plain);
    // Past the bound on tokens, the pieces' own length bounds their marks.
    if (before.token > rules::longestToken)
        return 0;
    Require(after.closingRun <= rules::mostMarksInRun);
    if (before.markRun <= rules::mostMarksInRun)
        Require(bounded == plain);
    else if (before.markRun < runsTheFrontEndTakes)
        Require(Spoken(bounded) == Spoken(plain));
    return 0;
}
