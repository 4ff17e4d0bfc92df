/*
 * Converts between Windows-1252 bytes and UTF-8 by way of code points. Characters with no 8-bit
 * form become the substitute byte, which turns into U+FFFD on the way back. A caller can therefore
 * detect a loss by converting to 8 bits and back and comparing the result with the original.
 */
#include "platform/text_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<char32_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t replacementCharacter = 0xFFFD;

char32_t CodePointOf(unsigned char byte)
{
    if (byte == static_cast<unsigned char>(substituteByte))
        return replacementCharacter;
    if (byte >= 0x80 && byte <= 0x9F)
        return highControls[byte - 0x80];
    return byte;
}

// The reverse of CodePointOf. U+FFFD is not in the table and so falls through to the substitute
// byte, like every character the code page lacks.
int AnsiByteOf(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (std::size_t i = 0; i < highControls.size(); ++i)
        if (highControls[i] == codePoint)
            return static_cast<int>(0x80 + i);
    return substituteByte;
}

// Three bytes are enough because CodePointOf gives nothing above U+FFFD. The euro sign, 0x20AC,
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one well-formed UTF-8 sequence at text[at]; returns its length, or 0 when the bytes there
// are not valid UTF-8 (overlong forms and surrogates included).
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& codePoint)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    // Continuation bytes and the leads C0 and C1 get length 0, and so does ASCII, which the caller
    // must handle itself. Leads above F4 come out as 3 here and are refused by the next check.
    std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size())
        return 0;
    // Strips the length marker from the lead byte: the mask is 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Indexed by length, this is the lowest value that needs so many bytes. E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    codePoint = value;
    return length;
}

} // namespace

std::string Utf8FromAnsi(std::string_view ansi)
{
    // Bytes below 0x80 but the substitute read the same in both, and paths are mostly of them:
    // that part is copied whole.
    auto ascii = std::find_if(ansi.begin(), ansi.end(),
                              [](char c) { return static_cast<unsigned char>(c) >= 0x80 || c == substituteByte; });
    std::string out(ansi.begin(), ascii);
    // Only a lower bound, since a byte from here on can grow to two or three.
    out.reserve(ansi.size());
    for (auto c = ascii; c != ansi.end(); ++c)
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(*c)));
    return out;
}

std::string AnsiFromUtf8(std::string_view utf8)
{
    std::string out;
    // Enough for any input: each step reads at least one byte and writes exactly one.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        unsigned char byte = static_cast<unsigned char>(utf8[at]);
        char32_t codePoint = 0;
        // Length 0 stands for both ASCII and a malformed sequence. Either way the single byte is
        // copied unchanged and decoding resumes at the next one, so a stray 0xE9 stays 0xE9.
        std::size_t length = byte < 0x80 ? 0 : DecodeUtf8(utf8, at, codePoint);
        if (length == 0) {
            out += static_cast<char>(byte);
            ++at;
        } else {
            out += static_cast<char>(AnsiByteOf(codePoint));
            at += length;
        }
    }
    return out;
}

}
