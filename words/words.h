#pragma once
// Word utilities: counting, copying and cutting words of NUL-terminated 8-bit text. A word is
// a run of characters other than blank, tab, carriage return, line feed and form feed.
//
// Results are signed 16-bit; negative results refuse the arguments and leave the destination
// untouched, as does a result of 0 from a copying routine.

#include "platform/windef.h"

// The capacity the copying routines give CopySpan unless the caller names its buffer's size.
constexpr short wordCopyCapacity = 30000;

// The number of words in the text.
short CountWords(LPCSTR text);

// Copies the text from the first word to the end of the count-th word (to the end of the text
// when it has fewer words). -1 for count < 0, 0 for count 0, -2 when the text holds no word.
// A span that does not fit in capacity - 1 characters is refused with CopySpan's -5.
short HeadWords(short count, LPCSTR text, LPSTR destination, short capacity = wordCopyCapacity);

// Copies the last count words, from the start of the first of them to the end of the last.
// -1 for count < 0, 0 for count 0 or an empty text, -2 when a non-empty text holds no word,
// -5 when the span does not fit.
short TailWords(short count, LPCSTR text, LPSTR destination, short capacity = wordCopyCapacity);

// Copies count words starting with word number first (1-based). -4 for first < 1, -1 for
// count < 0, 0 for count 0, -3 when the text has fewer than first words, -5 when the span
// does not fit.
short MidWords(short first, short count, LPCSTR text, LPSTR destination, short capacity = wordCopyCapacity);

// Removes the last count words and the whitespace after what remains; returns the words
// removed, -1 for count < 0, 0 for count 0.
short DropTailWords(short count, LPSTR text);

// Overwrites the last count characters (all of them when count reaches the length) with NUL
// bytes; returns the characters cleared, -1 for count < 0.
short ClearTail(short count, LPSTR text);

// Copies at most length characters of source from index start, stopping after a NUL, and
// terminates the copy. Refusals in the order checked: -1 start < 0, -2 capacity < 1, -3 start
// beyond the end of source, -4 length < 0, -5 length > capacity - 1. Otherwise the number of
// characters copied, not counting the NUL.
short CopySpan(LPCSTR source, LPSTR destination, short start, short length, short capacity);

// 1 when the last character of a non-empty text is not a letter or digit, else 0.
short EndsInPunctuation(LPCSTR text);
