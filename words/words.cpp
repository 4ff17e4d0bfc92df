/*
 * Finds words by tracking whether the scan is inside a run of non-whitespace, so several blanks in
 * a row count as one gap. The copying routines first reduce a request to a half-open range of
 * indexes, start to end, and then pass it to one shared bounded copy, which makes the capacity
 * check. Text between the chosen words is copied as it stands. The trimming routine works in place
 * from the end of the text.
 */
#include "words/words.h"

#include "platform/kernel.h"

namespace {

// Vertical tab is not in the set, so it counts as part of a word.
bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// CopySpan over int positions, so that spans of long texts are measured without wrapping.
short CopyRange(LPCSTR source, LPSTR destination, int start, int length, int capacity)
{
    if (start < 0)
        return -1;
    if (capacity < 1)
        return -2;
    // Walks the source up to start so that no index past its NUL is read. A start equal to the
    // text length passes and yields an empty copy.
    for (int i = 0; i < start; ++i)
        if (source[i] == '\0')
            return -3;
    if (length < 0)
        return -4;
    // One place is kept for the NUL: capacity 5 accepts length 4 and refuses 5.
    if (length > capacity - 1)
        return -5;
    for (int i = 0; i < length; ++i) {
        destination[i] = source[start + i];
        // The NUL has just been copied, so the destination is already terminated.
        if (destination[i] == '\0')
            return static_cast<short>(i);
    }
    destination[length] = '\0';
    return static_cast<short>(length);
}

// Copies the span for a routine that found words; a refused copy is the routine's result.
short CopyWords(LPCSTR text, LPSTR destination, int start, int end, short capacity, short words)
{
    short copied = CopyRange(text, destination, start, end - start, capacity);
    return copied < 0 ? copied : words;
}

// Takes up to count words from word first (1 for the first) on: start is where word first begins,
// -1 when the text has fewer words, and end where the last word taken ends. Returns how many
// were taken.
short ScanWords(LPCSTR text, short first, short count, int* start, int* end)
{
    short seen = 0;
    short taken = 0;
    *start = -1;
    bool inWord = false;
    for (int i = 0;; ++i) {
        char c = text[i];
        if (c == '\0') {
            *end = i;
            return taken;
        }
        if (!IsWhitespace(c)) {
            if (!inWord) {
                ++seen;
                if (seen == first)
                    *start = i;
                if (seen >= first)
                    ++taken;
                inWord = true;
            }
        } else if (inWord) {
            *end = i;
            // Tested only once a word has ended, so that end lies just past its last character.
            if (taken == count)
                return taken;
            inWord = false;
        }
    }
}

}

short CountWords(LPCSTR text)
{
    short words = 0;
    bool inWord = false;
    for (int i = 0; text[i] != '\0'; ++i) {
        if (IsWhitespace(text[i])) {
            inWord = false;
        } else if (!inWord) {
            ++words;
            inWord = true;
        }
    }
    return words;
}

short HeadWords(short count, LPCSTR text, LPSTR destination, short capacity)
{
    if (count < 0)
        return -1;
    if (count == 0)
        return 0;
    int start = 0;
    int end = 0;
    short found = ScanWords(text, 1, count, &start, &end);
    // A start still at -1 means that the scan met no word.
    if (start < 0)
        return -2;
    return CopyWords(text, destination, start, end, capacity, found);
}

short TailWords(short count, LPCSTR text, LPSTR destination, short capacity)
{
    if (count < 0)
        return -1;
    if (count == 0)
        return 0;
    int length = lstrlen(text);
    if (length == 0)
        return 0;
    short found = 0;
    int start = 0;
    int end = 0;
    bool inWord = false;
    bool stopped = false;
    for (int i = length - 1; i >= 0 && !stopped; --i) {
        if (!IsWhitespace(text[i])) {
            if (!inWord) {
                // Going backwards, the first word met is the last in the text, and its final
                // character fixes the exclusive end.
                if (++found == 1)
                    end = i + 1;
                inWord = true;
            }
        } else if (inWord) {
            start = i + 1;
            stopped = found == count;
            inWord = false;
        }
    }
    // A word that begins at index 0 has no whitespace before it to set start. For "a b" with count
    // 2, start would otherwise stay at 2, the place of "b".
    if (!stopped)
        start = 0;
    if (found == 0)
        return -2;
    return CopyWords(text, destination, start, end, capacity, found);
}

short MidWords(short first, short count, LPCSTR text, LPSTR destination, short capacity)
{
    if (first < 1)
        return -4;
    if (count < 0)
        return -1;
    if (count == 0)
        return 0;
    int start = 0;
    int end = 0;
    short taken = ScanWords(text, first, count, &start, &end);
    if (start < 0)
        return -3;
    return CopyWords(text, destination, start, end, capacity, taken);
}

short DropTailWords(short count, LPSTR text)
{
    if (count < 0)
        return -1;
    if (count == 0)
        return 0;
    int length = lstrlen(text);
    short removed = 0;
    // Index of the last character to keep; -1 stands when no word remains, so the whole text is
    // cleared.
    int kept = -1;
    bool inWord = false;
    for (int i = length - 1; i >= 0; --i) {
        if (IsWhitespace(text[i])) {
            inWord = false;
        } else if (!inWord) {
            // Tested on entering a further word, after the gap before the removed ones is passed.
            // "a b  c" with count 1 keeps up to index 2 and clears 3 characters.
            if (removed == count) {
                kept = i;
                break;
            }
            ++removed;
            inWord = true;
        }
    }
    ClearTail(static_cast<short>(length - kept - 1), text);
    return removed;
}

short ClearTail(short count, LPSTR text)
{
    if (count < 0)
        return -1;
    if (count == 0)
        return 0;
    int length = lstrlen(text);
    int cleared = count < length ? count : length;
    for (int i = length - cleared; i < length; ++i)
        text[i] = '\0';
    return static_cast<short>(cleared);
}

short CopySpan(LPCSTR source, LPSTR destination, short start, short length, short capacity)
{
    return CopyRange(source, destination, start, length, capacity);
}

short EndsInPunctuation(LPCSTR text)
{
    int length = lstrlen(text);
    if (length == 0)
        return 0;
    // Anything but a letter or digit gives 1, a trailing blank included.
    return IsCharAlphaNumeric(text[length - 1]) ? 0 : 1;
}
