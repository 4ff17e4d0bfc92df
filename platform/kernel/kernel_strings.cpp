/*
 * Formats text into bounded buffers and compares, copies, classifies and upper-cases 8-bit
 * strings. Formatting parses each "%" item into a Spec, turns the argument into characters and
 * sends them through PutField to Output, which enforces the buffer's limit. Letter tests and case
 * changes use two tables built at compile time, so results do not depend on the locale.
 */
#include "platform/kernel.h"

#include <array>
#include <cstring>

namespace {

// Windows-1252 letters outside ASCII, and the upper-case form of each lower-case one.
constexpr std::array<bool, 256> MakeLetterTable()
{
    std::array<bool, 256> letter{};
    for (int c = 'A'; c <= 'Z'; ++c)
        letter[c] = letter[c + 32] = true;
    for (int c : {0x83, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0xAA, 0xB5, 0xBA})
        letter[c] = true;
    // The multiplication and division signs, 0xD7 and 0xF7, sit among the accented letters and are
    // left out.
    for (int c = 0xC0; c <= 0xFF; ++c)
        letter[c] = c != 0xD7 && c != 0xF7;
    return letter;
}
constexpr std::array<bool, 256> letters = MakeLetterTable();

constexpr std::array<unsigned char, 256> MakeUpperTable()
{
    std::array<unsigned char, 256> upper{};
    for (int c = 0; c < 256; ++c)
        upper[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c)
        upper[c] = static_cast<unsigned char>(c - 32);
    // These four pairs do not lie 32 apart as the others do, so they are set one by one.
    upper[0x9A] = 0x8A;
    upper[0x9C] = 0x8C;
    upper[0x9E] = 0x8E;
    upper[0xFF] = 0x9F;
    // 0xDF lies below this range and keeps itself as its upper case, as do other letters with no
    // capital in the code page.
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7)
            upper[c] = static_cast<unsigned char>(c - 32);
    return upper;
}
constexpr std::array<unsigned char, 256> upperCase = MakeUpperTable();

// Where char is signed, a letter above 0x7F would otherwise give a negative table index.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// Appends to a bounded buffer; what does not fit is dropped.
struct Output {
    char* buffer;
    std::size_t capacity;
    std::size_t length = 0;
    void Put(char c)
    {
        // One byte is held back for the terminator: a capacity of 4 takes three characters. Adding
        // to length avoids the wrap that capacity - 1 would have at zero.
        if (length + 1 < capacity)
            buffer[length++] = c;
    }
    void Repeat(char c, int count)
    {
        // A negative count writes nothing, which PutField relies on when the text is wider than
        // the field.
        for (int i = 0; i < count; ++i)
            Put(c);
    }
};

struct Spec {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    // -1 means that no precision was given; a "." without digits gives 0, which is a different
    // case.
    int precision = -1;
};

// Blanks go before the prefix but zeros after it, so that -42 in a zero-filled width of 5 becomes
// "-0042". Left alignment overrides zero filling. The width is a minimum and never cuts the text.
void PutField(Output& out, const Spec& spec, const char* text, int length, const char* prefix = "")
{
    int prefixLength = static_cast<int>(std::strlen(prefix));
    int padding = spec.width - length - prefixLength;
    if (!spec.left && !spec.zero)
        out.Repeat(' ', padding);
    for (const char* p = prefix; *p; ++p)
        out.Put(*p);
    if (!spec.left && spec.zero)
        out.Repeat('0', padding);
    for (int i = 0; i < length; ++i)
        out.Put(text[i]);
    if (spec.left)
        out.Repeat(' ', padding);
}

void PutNumber(Output& out, Spec spec, unsigned long value, bool negative, unsigned base, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Room for the 20 decimal digits of the largest 64-bit value; a greater precision stops at 24
    // digits.
    char text[24];
    int length = 0;
    // The digits come out lowest first, and the loop runs at least once so that zero prints as
    // "0".
    do {
        text[length++] = digits[value % base];
        value /= base;
    } while (value != 0);
    // Zeros added at the end lead after the reversal: 7 with precision 4 is "7000" here and "0007"
    // below.
    while (length < spec.precision && length < static_cast<int>(sizeof text))
        text[length++] = '0';
    char ordered[24];
    for (int i = 0; i < length; ++i)
        ordered[i] = text[length - 1 - i];
    const char* prefix = negative ? "-" : (spec.alternate && base == 16 ? (upper ? "0X" : "0x") : "");
    // An explicit precision already sets the number of digits, so the rest of the width is filled
    // with blanks.
    if (spec.precision >= 0)
        spec.zero = false;
    PutField(out, spec, ordered, length, prefix);
}

}

int wvsprintfBounded(LPSTR buffer, std::size_t capacity, LPCSTR format, std::va_list args)
{
    // Without even one byte there is no place for the terminator, so the buffer is left alone.
    if (capacity == 0)
        return 0;
    Output out{buffer, capacity};
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out.Put(*p);
            continue;
        }
        ++p;
        Spec spec;
        for (;; ++p) {
            if (*p == '-')
                spec.left = true;
            else if (*p == '0')
                spec.zero = true;
            else if (*p == '#')
                spec.alternate = true;
            else
                break;
        }
        while (*p >= '0' && *p <= '9')
            spec.width = spec.width * 10 + (*p++ - '0');
        if (*p == '.') {
            spec.precision = 0;
            for (++p; *p >= '0' && *p <= '9'; ++p)
                spec.precision = spec.precision * 10 + (*p - '0');
        }
        bool shortValue = false;
        // An "l" is accepted but changes nothing: the cases below still read an int, so that is
        // the width the caller must pass.
        if (*p == 'l' || *p == 'L')
            ++p;
        else if (*p == 'h' || *p == 'H') {
            shortValue = true;
            ++p;
        }
        switch (*p) {
        case 'd':
        case 'i': {
            long value = va_arg(args, int);
            if (shortValue)
                value = static_cast<short>(value);
            // Negating as unsigned is defined for the lowest value too, where negating a signed
            // one could overflow.
            unsigned long magnitude =
                value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
            PutNumber(out, spec, magnitude, value < 0, 10, false);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            unsigned long value = va_arg(args, unsigned int);
            // Keeps the low 16 bits: 0x12345 under "%hx" prints "2345".
            if (shortValue)
                value &= 0xFFFF;
            PutNumber(out, spec, value, false, *p == 'u' ? 10 : 16, *p == 'X');
            break;
        }
        case 'c': {
            char c = static_cast<char>(va_arg(args, int));
            PutField(out, spec, &c, 1);
            break;
        }
        case 's': {
            const char* text = va_arg(args, const char*);
            if (!text)
                text = "(null)";
            // The whole text is measured first, so it must be terminated even when a precision
            // shortens it.
            int length = static_cast<int>(std::strlen(text));
            if (spec.precision >= 0 && spec.precision < length)
                length = spec.precision;
            spec.zero = false;
            PutField(out, spec, text, length);
            break;
        }
        case '\0':
            // The format ended after a "%". Stepping back lets the loop's own increment land on
            // the terminator instead of past it.
            --p;
            break;
        default:
            // An unknown letter is written as itself and takes no argument; "%%" gives "%" this
            // way.
            out.Put(*p);
            break;
        }
    }
    buffer[out.length] = '\0';
    // The count is of characters stored, not of those a larger buffer would have held.
    return static_cast<int>(out.length);
}

int wsprintfBounded(LPSTR buffer, std::size_t capacity, LPCSTR format, ...)
{
    std::va_list args;
    va_start(args, format);
    int length = wvsprintfBounded(buffer, capacity, format, args);
    va_end(args);
    return length;
}

int lstrlen(LPCSTR text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

int lstrcmp(LPCSTR a, LPCSTR b) { return std::strcmp(a ? a : "", b ? b : ""); }

int lstrcmpi(LPCSTR a, LPCSTR b)
{
    a = a ? a : "";
    b = b ? b : "";
    for (;; ++a, ++b) {
        // The table holds unsigned values, so accented letters sort after ASCII. A shorter string
        // differs at its terminator, which ends the loop before either string is overrun.
        int difference = upperCase[Byte(*a)] - upperCase[Byte(*b)];
        if (difference != 0 || *a == '\0')
            return difference;
    }
}

// Stores at most capacity - 1 characters and a terminator; a null source gives an empty string,
// and a capacity of zero or less writes nothing.
LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int capacity)
{
    if (capacity <= 0)
        return destination;
    int i = 0;
    for (; i < capacity - 1 && source && source[i]; ++i)
        destination[i] = source[i];
    destination[i] = '\0';
    return destination;
}

BOOL IsCharAlpha(char c) { return letters[Byte(c)] ? TRUE : FALSE; }

BOOL IsCharAlphaNumeric(char c) { return letters[Byte(c)] || (c >= '0' && c <= '9') ? TRUE : FALSE; }

char AnsiUpperChar(char c) { return static_cast<char>(upperCase[Byte(c)]); }

// Works in place, one byte for one byte, so the length stays the same; null is handed back as it
// came.
LPSTR AnsiUpper(LPSTR text)
{
    for (char* p = text; p && *p; ++p)
        *p = AnsiUpperChar(*p);
    return text;
}
