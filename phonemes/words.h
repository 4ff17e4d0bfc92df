#pragma once
// Word utilities: counting, copying and cutting words of NUL-terminated 8-bit text. A word is
// a run of characters other than blank, tab, carriage return, line feed and form feed.

// 1 when the last character of a non-empty text is not a letter or digit, else 0.
short EndsInPunctuation(const char* text);
