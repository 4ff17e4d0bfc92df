#pragma once
// The user's dictionary over a whole text at once, for text that is spoken without being typed
// (a quick phrase, a command line).

#include "platform/windef.h"

#include <string>

// The text with every word that is in the dictionary at dictionaryPath replaced by its replacement
// text, each word passed once through the dictionary substitution as if a blank had just been typed
// after it. The whitespace between words stays as it was. Failures are reported to owner.
std::string SubstituteEveryWord(HWND owner, const std::string& text, LPCSTR dictionaryPath);
