#include "rules/input_bound.h"

#include <algorithm>

namespace rules {
namespace {

// The front end's English separators, and the marks it strips from the start of a token.
constexpr std::string_view separators = " \t\n\r";
constexpr std::string_view openingMarks = "\"'`({[";
constexpr char pieceEnd = ')';

bool IsMark(char c) { return frontEndMarks.find(c) != std::string_view::npos; }

void AppendShortenedRun(std::string_view run, std::string& out)
{
    if (run.size() <= mostMarksInRun) {
        out += run;
        return;
    }
    std::string different;
    for (char mark : run)
        if (different.find(mark) == std::string::npos)
            different += mark;
    // Two of the same mark still differ from the single mark that some rules look for.
    if (different.size() == 1)
        different += different;
    out += different;
}

// The front end divides a token into its opening marks, the token itself from its first
// character (a mark too, when the token is all marks) and its closing marks, its punctuation.
// Each part of marks is shortened on its own, so that each keeps the marks it had; the token
// itself is left as it is, within the bound on its length.
std::string WithShortRuns(std::string_view token)
{
    std::size_t start = std::min(token.find_first_not_of(openingMarks), token.size());
    std::size_t closing = token.size();
    while (closing > start + 1 && IsMark(token[closing - 1]))
        --closing;
    std::string out;
    AppendShortenedRun(token.substr(0, start), out);
    out += token.substr(start, closing - start);
    AppendShortenedRun(token.substr(closing), out);
    return out;
}

void AppendInPieces(std::string_view token, std::string& out)
{
    while (token.size() > longestToken) {
        out += token.substr(0, longestToken - 1);
        out += pieceEnd;
        out += ' ';
        token.remove_prefix(longestToken - 1);
    }
    out += token;
}

}

std::string BoundedText(std::string_view plainText)
{
    std::string out;
    out.reserve(plainText.size() + 2 * (plainText.size() / (longestToken - 1)));
    for (std::size_t at = 0; at < plainText.size();) {
        std::size_t end = std::min(plainText.find_first_of(separators, at), plainText.size());
        if (end > at) {
            AppendInPieces(WithShortRuns(plainText.substr(at, end - at)), out);
            at = end;
        } else {
            out += plainText[at++];
        }
    }
    return out;
}

}
