/*
 * Judges a text by its last byte alone, so a trailing blank counts too.
 */
#include "phonemes/words.h"

#include "platform/kernel.h"

short EndsInPunctuation(const char* text)
{
    int length = lstrlen(text);
    if (length == 0)
        return 0;
    return IsCharAlphaNumeric(text[length - 1]) ? 0 : 1;
}
