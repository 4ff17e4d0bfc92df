/*
 * Turns UTF-8 words and import files into dictionary entries: upper-case Windows-1252 lines of a
 * word, a blank and its replacement. ParseImport cuts a file into lines and takes each filled one
 * through AnsiText and MakeEntry, so imported entries meet the same limits as typed ones. Failures
 * come back as message text for the caller to show.
 */
#include "cli/dict_text.h"

#include "dictionary/entrylist.h"
#include "platform/kernel.h"
#include "platform/text_codec.h"

namespace dict_cli {

namespace {

constexpr std::string_view whitespace = " \t\r\n\f";

std::string_view Trim(std::string_view text)
{
    std::size_t first = text.find_first_not_of(whitespace);
    if (first == std::string_view::npos)
        return {};
    // A text of whitespace alone has returned by now, so the last character to keep is certain to
    // be found.
    return text.substr(first, text.find_last_not_of(whitespace) - first + 1);
}

std::string Upper(std::string text)
{
    AnsiUpper(text.data());
    return text;
}

}

std::optional<std::string> AnsiText(std::string_view utf8)
{
    std::string ansi = platform::AnsiFromUtf8(utf8);
    if (ansi.find(platform::substituteByte) != std::string::npos)
        return std::nullopt;
    // A zero byte would end the text early wherever it is handed on as a C string.
    if (ansi.find('\0') != std::string::npos)
        return std::nullopt;
    return ansi;
}

EntryOrError MakeEntry(const std::string& ansiWord, const std::string& ansiReplacement)
{
    std::string_view replacement = Trim(ansiReplacement);
    if (ansiWord.empty() || ansiWord.find_first_of(whitespace) != std::string::npos)
        return {{}, "A word is one run of letters without blanks!"};
    if (replacement.empty())
        return {{}, "No replacement for " + Upper(ansiWord) + "!"};
    std::string entry = Upper(ansiWord + " " + std::string(replacement));
    if (entry.size() > static_cast<std::size_t>(DICT_ENTRY_SIZE - 1))
        return {{}, "Entry for " + Upper(ansiWord) + " longer than 255 characters!"};
    return {entry, {}};
}

std::string EntryWord(const std::string& entry) { return entry.substr(0, entry.find(' ')); }

ImportResult ParseImport(std::string_view utf8File)
{
    ImportResult result;
    if (utf8File.starts_with(platform::utf8ByteOrderMark))
        utf8File.remove_prefix(platform::utf8ByteOrderMark.size());
    int lineNumber = 0;
    while (!utf8File.empty()) {
        std::size_t end = utf8File.find('\n');
        std::string_view line = Trim(utf8File.substr(0, end));
        utf8File = end == std::string_view::npos ? std::string_view{} : utf8File.substr(end + 1);
        // Blank lines are counted before they are skipped, so the number in a message matches the
        // line in an editor.
        ++lineNumber;
        if (line.empty())
            continue;
        std::string where = "Line " + std::to_string(lineNumber) + ": ";
        std::optional<std::string> ansi = AnsiText(line);
        if (!ansi) {
            result.error = where + "a character has no Windows-1252 form!";
            return result;
        }
        // "GIF  jif" splits into "GIF" and "  jif", whose blanks MakeEntry trims. A line of one
        // word leaves the replacement empty, which MakeEntry refuses.
        std::size_t split = ansi->find_first_of(whitespace);
        std::string word = ansi->substr(0, split);
        std::string replacement = split == std::string::npos ? std::string{} : ansi->substr(split);
        EntryOrError made = MakeEntry(word, replacement);
        if (!made.error.empty()) {
            result.error = where + made.error;
            return result;
        }
        result.entries.push_back(made.entry);
    }
    return result;
}

}
