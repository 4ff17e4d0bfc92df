#include "rules/input_bound.h"

namespace rules {
namespace {

// The front end's English separators.
constexpr std::string_view separators = " \t\n\r";
constexpr char pieceEnd = ')';

bool IsMark(char c) { return frontEndMarks.find(c) != std::string_view::npos; }
bool IsSeparator(char c) { return separators.find(c) != std::string_view::npos; }

void AppendMarkRun(std::string_view run, std::string& out)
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

std::string BoundMarkRuns(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at;
        while (end < text.size() && IsMark(text[end]))
            ++end;
        if (end > at) {
            AppendMarkRun(text.substr(at, end - at), out);
            at = end;
        } else {
            out += text[at++];
        }
    }
    return out;
}

void AppendToken(std::string_view token, std::string& out)
{
    while (token.size() > longestToken) {
        out += token.substr(0, longestToken - 1);
        out += pieceEnd;
        out += ' ';
        token.remove_prefix(longestToken - 1);
    }
    out += token;
}

std::string BoundTokens(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2 * (text.size() / (longestToken - 1)));
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        if (end > at) {
            AppendToken(text.substr(at, end - at), out);
            at = end;
        } else {
            out += text[at++];
        }
    }
    return out;
}

}

std::string BoundedText(std::string_view plainText)
{
    return BoundTokens(BoundMarkRuns(plainText));
}

}
