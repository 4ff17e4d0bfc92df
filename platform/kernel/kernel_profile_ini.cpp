/*
 * Reads INI text into a list of lines and answers lookups and changes from that list. Each line
 * keeps its raw text beside the kind, name and value decoded from it, so unchanged lines are
 * written back as they were read. Lookups scan the lines in order. A change builds the raw text of
 * a new line and decodes it through the same parser, which keeps both halves of a line in
 * agreement.
 */
#include "platform/kernel/kernel_profile_ini.h"
#include "platform/text_codec.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::string_view blanks = " \t\r";

std::string_view Trim(std::string_view text)
{
    std::size_t first = text.find_first_not_of(blanks);
    // Text made of blanks alone has no first character to keep; past this check the search from
    // the end must find one too.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool SameName(std::string_view a, std::string_view b)
{
    // Only A to Z change, so the bytes of multi-byte UTF-8 letters are compared as they are and no
    // locale plays a part.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// A value with blanks at either end, or one that itself looks quoted, is written in quotes so
// that it reads back exactly as it was stored.
bool NeedsQuotes(std::string_view value)
{
    if (value.empty())
        return false;
    // A lone quote mark is one character long and does not count as quoted; ParseLine uses the
    // same test, so the two must change together.
    bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return quoted || blanks.find(value.front()) != std::string_view::npos ||
        blanks.find(value.back()) != std::string_view::npos;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

} // namespace

IniDocument::Line IniDocument::ParseLine(std::string text)
{
    Line line;
    std::string_view content = Trim(text);
    // A "[" without a "]" leaves the line as Other, and so does a line with neither "=" nor a
    // comment mark: it is kept but never matched.
    if (!content.empty() && content.front() == '[') {
        std::size_t close = content.find(']');
        if (close != std::string_view::npos) {
            line.kind = Kind::Section;
            line.name = Trim(content.substr(1, close - 1));
        }
    } else if (!content.empty() && content.front() != ';' && content.front() != '#') {
        // The first "=" divides the line, so "a=b=c" has the key "a" and the value "b=c".
        std::size_t equals = content.find('=');
        if (equals != std::string_view::npos) {
            line.kind = Kind::Entry;
            line.name = Trim(content.substr(0, equals));
            std::string_view value = Trim(content.substr(equals + 1));
            // One pair of quotes is taken off, after trimming. The stored form ""a"" therefore
            // reads as "a" with its own quotes, and blanks inside the quotes survive.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            line.value = value;
        }
    }
    // The views used above point into text, so it may be moved only after name and value have been
    // copied out.
    line.text = std::move(text);
    return line;
}

IniDocument IniDocument::Parse(std::string_view text)
{
    IniDocument document;
    document.byteOrderMark_ = text.starts_with(utf8ByteOrderMark);
    // The mark must go before the lines are split, or the first line would not begin with its "["
    // or key.
    if (document.byteOrderMark_)
        text.remove_prefix(utf8ByteOrderMark.size());
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // The first line alone decides which line ending added or replaced lines get. Its carriage
        // return counts only if a line feed follows.
        if (document.lines_.empty())
            document.crlf_ = !raw.empty() && raw.back() == '\r' && end != std::string_view::npos;
        document.lines_.push_back(ParseLine(std::string(raw)));
        // A final line feed leaves nothing to read and so makes no extra empty line: "a\nb\n"
        // gives two lines.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return document;
}

std::optional<std::size_t> IniDocument::FindEntry(std::string_view section, std::string_view key) const
{
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        // Every section header sets the state anew, so a later section of the same name is
        // searched as well, and entries above the first header never match.
        if (line.kind == Kind::Section)
            inSection = SameName(line.name, section);
        else if (inSection && line.kind == Kind::Entry && SameName(line.name, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const
{
    if (std::optional<std::size_t> entry = FindEntry(section, key))
        return lines_[*entry].value;
    return std::nullopt;
}

std::string IniDocument::EntryText(std::string_view key, std::string_view value) const
{
    std::string text(key);
    text += '=';
    if (NeedsQuotes(value))
        text.append("\"").append(value).append("\"");
    else
        text += value;
    // The carriage return belongs to the line's text because Text adds only the line feed.
    if (crlf_)
        text += '\r';
    return text;
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    // Besides what would split a line or end a name early, this refuses names that would read back
    // differently: blanks at the ends are trimmed, and a key starting with "[", ";" or "#" would
    // become a section or comment.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
        section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
        Trim(section) != section || Trim(key) != key || key.empty() || key.front() == '[' || key.front() == ';' ||
        key.front() == '#')
        return false;

    if (std::optional<std::size_t> entry = FindEntry(section, key)) {
        // The whole line is replaced, so the key takes the caller's spelling and earlier spacing
        // is lost.
        lines_[*entry] = ParseLine(EntryText(key, value));
        return true;
    }
    // Ends up at the last entry of the first matching section, or at its header if it has none.
    // With "[A]", "x=1", a blank line and "[B]" it is 1, so the new key goes in at 2, ahead of the
    // blank line.
    std::optional<std::size_t> insertAfter;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Section) {
            if (insertAfter)
                break;
            if (SameName(line.name, section))
                insertAfter = i;
        } else if (insertAfter && line.kind == Kind::Entry) {
            insertAfter = i;
        }
    }
    if (insertAfter) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*insertAfter) + 1, ParseLine(EntryText(key, value)));
        return true;
    }
    // A blank line sets the new section apart, unless the document is empty or already ends in
    // one.
    if (!lines_.empty() && !Trim(lines_.back().text).empty())
        lines_.push_back(ParseLine(crlf_ ? "\r" : ""));
    lines_.push_back(ParseLine("[" + std::string(section) + "]" + (crlf_ ? "\r" : "")));
    lines_.push_back(ParseLine(EntryText(key, value)));
    return true;
}

std::string IniDocument::Text() const
{
    std::string text(byteOrderMark_ ? utf8ByteOrderMark : std::string_view{});
    for (const Line& line : lines_)
        text.append(line.text).append("\n");
    return text;
}

}
