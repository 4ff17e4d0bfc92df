#pragma once
// The sorted list of entry texts a dictionary is loaded into and saved from. The Dictionary
// dialog passes its Entries list box (LB_GETCOUNT, LB_GETTEXT and LB_ADDSTRING on control 107);
// parlox-dict passes a list held in memory. An entry text is a word, one blank and the
// replacement text.

#include "platform/windef.h"

// A buffer that holds any entry text with its NUL.
constexpr int DICT_ENTRY_SIZE = 256;

struct DictEntryList {
    void* context;
    // The number of lines.
    int (*getCount)(void* context);
    // Copies line index, cut to fit, into a buffer of DICT_ENTRY_SIZE bytes.
    void (*getText)(void* context, int index, LPSTR buffer);
    // Adds a line in its sorted place.
    void (*addString)(void* context, LPCSTR text);
};
