#include "phonemes/everyword.h"

#include "dictionary/entrylist.h"
#include "phonemes/substitution.h"

#include <algorithm>
#include <vector>

namespace {

// The word utilities' whitespace.
constexpr char whitespace[] = " \t\r\n\f";

}

// Each word is substituted on its own, so that a long text costs one lookup a word and not a
// rescan of everything before it.
std::string SubstituteEveryWord(HWND owner, const std::string& text, LPCSTR dictionaryPath)
{
    std::string spoken;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t start = text.find_first_not_of(whitespace, at);
        if (start == std::string::npos)
            start = text.size();
        spoken.append(text, at, start - at);
        if (start == text.size())
            break;
        std::size_t end = std::min(text.find_first_of(whitespace, start), text.size());
        // The word as typed, with the blank that ends it, in room for any replacement.
        std::vector<char> typed(text.begin() + static_cast<std::ptrdiff_t>(start),
                                text.begin() + static_cast<std::ptrdiff_t>(end));
        typed.push_back(' ');
        typed.resize(typed.size() + DICT_ENTRY_SIZE + 1, '\0');
        if (SubstituteLastWord(owner, typed.data(), dictionaryPath, static_cast<DWORD>(typed.size())))
            // The blank that ends the substitution gives way to the text's own whitespace.
            spoken.append(typed.data(), std::char_traits<char>::length(typed.data()) - 1);
        else
            spoken.append(text, start, end - start);
        at = end;
    }
    return spoken;
}
