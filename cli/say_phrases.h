#pragma once
// parlox-say and the user's quick phrases, the list the Phrases dialog keeps.

#include <string>

// Prints the phrases numbered from 1, one a line, in UTF-8; 0 after a damaged file was reported
// (the phrases read before the damage are printed first).
bool PrintPhrases();

// The UTF-8 text of phrase number (from 1); 0 after telling the user why there is none.
bool PhraseText(int number, std::string& utf8Text);
