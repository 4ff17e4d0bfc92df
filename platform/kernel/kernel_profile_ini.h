#pragma once
// The profile file's INI form, held as its lines so that a rewrite keeps every section, key,
// comment and blank line it does not change. The text is UTF-8; names match without regard to
// ASCII case, as profile names always have.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniDocument {
public:
    static IniDocument Parse(std::string_view text);

    // The value of the first entry of that key in a section of that name.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // Replaces the first such entry, or adds the key at the end of the first such section, or
    // adds the section at the end. Returns false, changing nothing, for a name or value that the
    // form cannot hold (a line break anywhere; "=" in a key; "]" in a section name).
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    std::string Text() const;

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        std::string text; // as read, without its line feed
        Kind kind = Kind::Other;
        std::string name; // section name or key
        std::string value;
    };
    static Line ParseLine(std::string text);
    std::optional<std::size_t> FindEntry(std::string_view section, std::string_view key) const;
    std::string EntryText(std::string_view key, std::string_view value) const;

    std::vector<Line> lines_;
    bool crlf_ = false;
    // A file that starts with a byte-order mark keeps it when rewritten.
    bool byteOrderMark_ = false;
};

}
