// The bound on the text the front end reads, on arbitrary bytes: no token and no run of marks
// past the bounds reaches the front end, text within the bounds passes unchanged, and text whose
// runs of marks alone are shortened is spoken as the whole text, wherever the front end can
// take that text at all.

#include "fuzz/fuzz_support.h"
#include "rules/ansi_text.h"
#include "rules/front_end.h"
#include "rules/input_bound.h"
#include "rules/phoneme_string.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

using fuzz_support::Require;

namespace {

// The front end overflows its buffer from a run of 307 closing marks.
constexpr std::size_t runsTheFrontEndTakes = 300;

struct Lengths {
    std::size_t token = 0;
    std::size_t markRun = 0;
};

Lengths Longest(std::string_view text)
{
    Lengths longest;
    Lengths current;
    for (char c : text) {
        bool separator = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        bool mark = rules::frontEndMarks.find(c) != std::string_view::npos;
        current.token = separator ? 0 : current.token + 1;
        current.markRun = mark ? current.markRun + 1 : 0;
        longest.token = std::max(longest.token, current.token);
        longest.markRun = std::max(longest.markRun, current.markRun);
    }
    return longest;
}

std::string Spoken(const std::string& plainText)
{
    return rules::PhonemeString(rules::ScanText(plainText));
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string plain = rules::PlainText(bytes.substr(0, bytes.find('\0')));
    std::string bounded = rules::BoundedText(plain);

    Lengths after = Longest(bounded);
    Require(after.token <= rules::longestToken);
    // A piece's closing bracket may follow a run of marks.
    Require(after.markRun <= rules::mostMarksInRun + 1);

    Lengths before = Longest(plain);
    if (before.token > rules::longestToken)
        return 0;
    if (before.markRun <= rules::mostMarksInRun)
        Require(bounded == plain);
    else if (before.markRun < runsTheFrontEndTakes)
        Require(Spoken(bounded) == Spoken(plain));
    return 0;
}
