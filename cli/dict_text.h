#pragma once
// Text handling of parlox-dict: the command line and text files are UTF-8, the dictionary holds
// Windows-1252 text, upper case as the Dictionary dialog stores it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dict_cli {

// The Windows-1252 form of a UTF-8 text; nothing when a character has no such form.
std::optional<std::string> AnsiText(std::string_view utf8);

// An entry text made from a word and its replacement, both upper-cased; an error message when
// the word is empty or holds whitespace, the replacement is empty, or the entry would not fit.
struct EntryOrError {
    std::string entry;
    std::string error;
};
EntryOrError MakeEntry(const std::string& ansiWord, const std::string& ansiReplacement);

// The entry's word: its text up to the first blank.
std::string EntryWord(const std::string& entry);

// The entries of an import file, one "WORD REPLACEMENT" line each; blank lines are skipped.
// The first line that is not an entry gives the error, with its line number.
struct ImportResult {
    std::vector<std::string> entries;
    std::string error;
};
ImportResult ParseImport(std::string_view utf8File);

}
