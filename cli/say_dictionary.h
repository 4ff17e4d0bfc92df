#pragma once
// The user's dictionary over a whole text, as the Text dialog applies it while the text is typed.

#include <string>

// The UTF-8 text with every word that is in the dictionary of the settings replaced by its
// replacement text, each word passed once through the dictionary substitution as if a blank had
// just been typed after it. The whitespace between words stays as it was.
std::string WithDictionaryApplied(const std::string& utf8Text);
