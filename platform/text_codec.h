#pragma once
// Conversion between the program's 8-bit Windows-1252 text and the UTF-8 of files and the desktop.

#include <string>
#include <string_view>

namespace platform {

// What stands in the program's text for a character that has no Windows-1252 form: the ASCII
// substitute character. Unlike a "?", the rules library can tell it from what was typed and
// reads it as nothing.
inline constexpr char substituteByte = '\x1A';

// The byte-order mark some editors put at the start of a UTF-8 file: no part of its text.
constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

// Every Windows-1252 byte has a UTF-8 form; the five unassigned bytes map to the C1 controls of the
// same number and the substitute to U+FFFD, the replacement character, so the conversion never
// loses a byte and a lost character shows as lost.
std::string Utf8FromAnsi(std::string_view ansi);

// A character with no Windows-1252 form becomes the substitute; a byte that does not belong to
// valid UTF-8 is taken as a Windows-1252 byte of its own, so files written by older tools still
// read sensibly.
std::string AnsiFromUtf8(std::string_view utf8);

}
