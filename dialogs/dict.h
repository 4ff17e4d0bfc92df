#pragma once
// The Dictionary dialog: the user lists the dictionary's entries, types a word and its
// replacement, watches and hears the replacement's phonemes, adds, replaces and deletes entries,
// and OK saves the list back to the dictionary file.

#include "dictionary/entrylist.h"
#include "platform/user.h"

#include <string>

// The dialog procedure of the template "DICTIONARY".
BOOL DICTMSGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The count label's text for the lines of the list box listId: "No Entries:", "1 Entry:" or
// "%d Entries:".
std::string EntryCountLabel(HWND dialog, int listId);

// The longest replacement text.
constexpr int NEW_WORD_LIMIT = 50;
// The longest entry text, word, blank and replacement.
constexpr int ENTRY_LIMIT = DICT_ENTRY_SIZE - 1;
