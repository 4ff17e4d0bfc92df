/*
 * Copies the text through while putting words in place of the short forms it finds. SpokenForms
 * walks the bytes once; at the start of a word it tries, in table order, the forms indexed under
 * that byte. MatchEnd checks a pattern and leaves one Capture for each field it passed, and
 * AppendWords then fills the form's words from those captures by number. The index built by
 * FormsByFirstByte has to admit whatever FieldEnd could accept, as a form missing there is not
 * tried at all.
 */
#include "rules/spoken_forms.h"

#include "rules/spoken_form_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace rules {
namespace {

using namespace spoken;

// The last one is the no-break space of Windows-1252.
constexpr std::string_view blanks = " \t\r\n\f\v\xA0";
// What may open a word before a form, and close it after one: quotes, brackets and marks.
constexpr std::string_view openers = "([{\"'\x91\x93";
constexpr std::string_view closers = ".,;:!?)]}\"'\x85\x92\x94";

bool IsBlank(char c) { return blanks.find(c) != std::string_view::npos; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The text is a view into the input and the field points into the table, so a capture is good only
// while the input lives. The index means something only for a field of shape Name and is 0 for the
// others.
struct Capture {
    std::string_view text;
    const Field* field;
    std::size_t nameIndex;
};

const Field* FieldNamed(std::string_view name)
{
    for (const Field& field : fields)
        if (field.name == name)
            return &field;
    return nullptr;
}

// Gives 0 at the end of the text, so callers may ask about the place just after a comma or point.
std::size_t DigitsAt(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return end - at;
}

// Takes digits only and gives 0 for none; the caller keeps the run short enough for an int.
int ValueOf(std::string_view digits)
{
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// The end of an amount at text[at], "12" or "1,000,000", or npos.
std::size_t AmountEnd(std::string_view text, std::size_t at)
{
    std::size_t lead = DigitsAt(text, at);
    if (lead == 0)
        return std::string_view::npos;
    std::size_t end = at + lead;
    // Groups follow only a lead of one to three digits, and each needs exactly three: "1,000,000"
    // ends at 1, then 5, then 9, while "1,0000" stops after the 1 and is then refused by EndsWord.
    if (lead <= 3)
        while (end < text.size() && text[end] == ',' && DigitsAt(text, end + 1) == 3)
            end += 4;
    return end;
}

constexpr std::string_view ordinalSuffixes[] = {"st", "nd", "rd", "th"};

// Where the field that starts at text[at] ends, or npos when it does not start there.
std::size_t FieldEnd(const Field& field, std::string_view text, std::size_t at, std::size_t& nameIndex)
{
    switch (field.shape) {
    case Shape::Digits: {
        std::size_t length = DigitsAt(text, at);
        // The length is tested before the value is worked out, so a run longer than the field
        // allows, which might overflow an int, never reaches ValueOf.
        if (length < static_cast<std::size_t>(field.minDigits) || length > static_cast<std::size_t>(field.maxDigits))
            return std::string_view::npos;
        int value = ValueOf(text.substr(at, length));
        if (value < field.minValue || value > field.maxValue)
            return std::string_view::npos;
        std::size_t end = at + length;
        // Any of the four suffixes will do after any number, in small letters only. The suffix
        // becomes part of the captured text, which is why the readings by value go through the
        // leading digits.
        if (field.ordinalSuffix)
            for (std::string_view suffix : ordinalSuffixes)
                if (text.substr(end, suffix.size()) == suffix)
                    return end + suffix.size();
        return end;
    }
    case Shape::Amount:
        return AmountEnd(text, at);
    case Shape::Number: {
        std::size_t end = AmountEnd(text, at);
        // The point belongs to the number only when a digit follows: "2.5" is taken whole, but
        // "2." ends after the 2 and leaves the point as a closing mark.
        if (end != std::string_view::npos && end < text.size() && text[end] == '.' && DigitsAt(text, end + 1) > 0)
            end += 1 + DigitsAt(text, end + 1);
        return end;
    }
    case Shape::Name:
        for (nameIndex = 0; nameIndex < field.names.size(); ++nameIndex) {
            std::string_view written = field.names[nameIndex].written;
            std::size_t end = at + written.size();
            // A name followed by a letter is passed over and the search goes on, so "Mar" does not
            // match inside "March" and a later entry still can. On a match nameIndex stays at the
            // entry found, for AppendReading.
            if (text.substr(at, written.size()) == written && (end == text.size() || !IsLetter(text[end])))
                return end;
        }
        return std::string_view::npos;
    }
    return std::string_view::npos;
}

// A form ends a word: only closing marks may follow it before a blank or the end.
bool EndsWord(std::string_view text, std::size_t at)
{
    // The marks are only looked past. MatchEnd returns the place before them, so SpokenForms
    // copies them after the words.
    while (at < text.size() && closers.find(text[at]) != std::string_view::npos)
        ++at;
    return at == text.size() || IsBlank(text[at]);
}

// Matches the pattern at text[at]; the end of the match, or npos.
std::size_t MatchEnd(std::string_view pattern, std::string_view text, std::size_t at, std::vector<Capture>& captures)
{
    // Clears what a failed form left behind, so that "{1}" is the first field of this pattern.
    captures.clear();
    for (std::size_t p = 0; p < pattern.size(); ++p) {
        char c = pattern[p];
        if (c == '{') {
            std::size_t close = pattern.find('}', p);
            // The result is used unchecked: a pattern must close its braces and name fields that
            // are in the table.
            const Field* field = FieldNamed(pattern.substr(p + 1, close - p - 1));
            std::size_t nameIndex = 0;
            std::size_t end = FieldEnd(*field, text, at, nameIndex);
            if (end == std::string_view::npos)
                return end;
            captures.push_back({text.substr(at, end - at), field, nameIndex});
            at = end;
            p = close;
        } else if (c == ' ' || c == '_') {
            // A blank in the pattern needs at least one blank in the text; an underscore takes any
            // number, even none.
            std::size_t start = at;
            while (at < text.size() && IsBlank(text[at]))
                ++at;
            if (c == ' ' && at == start)
                return std::string_view::npos;
        } else if (at < text.size() && text[at] == c) {
            ++at;
        } else {
            return std::string_view::npos;
        }
    }
    return EndsWord(text, at) ? at : std::string_view::npos;
}

// For 0 to 99. The tens begin at twenty, hence the 2 taken off: 42 gives tens[2], then the small
// number 2; 40 gives the tens word alone.
void AppendNumberWords(int value, std::string& out)
{
    if (value < static_cast<int>(smallNumbers.size())) {
        out += smallNumbers[static_cast<std::size_t>(value)];
        return;
    }
    out += tens[static_cast<std::size_t>(value / 10 - 2)];
    if (value % 10 != 0) {
        out += ' ';
        out += smallNumbers[static_cast<std::size_t>(value % 10)];
    }
}

// A year's digits by the first of the forms they fit: "{a}" is one digit, "{ab}" two.
void AppendYearWords(std::string_view digits, std::span<const Form> yearShapes, std::string& out)
{
    for (const Form& shape : yearShapes) {
        bool fits = true;
        // Compares place by place, so a pattern must be at least as long as the digits.
        for (std::size_t i = 0; i < digits.size(); ++i)
            fits = fits && (shape.pattern[i] == '#' || shape.pattern[i] == digits[i]);
        if (!fits)
            continue;
        for (std::size_t w = 0; w < shape.words.size(); ++w) {
            if (shape.words[w] != '{') {
                out += shape.words[w];
                continue;
            }
            std::size_t close = shape.words.find('}', w);
            int value = 0;
            // Letters pick digits by place, "a" being the first: for 1905, "{ab}" makes 1 * 10 + 9
            // = 19 and "{d}" makes 5.
            for (std::size_t letter = w + 1; letter < close; ++letter)
                value = value * 10 + (digits[static_cast<std::size_t>(shape.words[letter] - 'a')] - '0');
            AppendNumberWords(value, out);
            w = close;
        }
        return;
    }
}

// The number a text begins with, whatever follows it: "5th" gives 5.
int DigitValue(std::string_view text) { return ValueOf(text.substr(0, DigitsAt(text, 0))); }

void AppendReading(const Capture& capture, std::string& out)
{
    std::string_view text = capture.text;
    switch (capture.field->reading) {
    case Reading::AsTyped:
        out += text;
        return;
    case Reading::Value: {
        std::string_view digits = text.substr(0, DigitsAt(text, 0));
        // Keeps the last digit when all are zeros: "05" starts at index 1 and gives "5", and "00"
        // gives "0" rather than nothing. The text must begin with a digit.
        std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
        out += digits.substr(first);
        return;
    }
    case Reading::DigitByDigit:
        // Every character is used as an index into the small numbers, so the field may hold digits
        // only, without commas or a suffix.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (i > 0)
                out += ' ';
            out += smallNumbers[static_cast<std::size_t>(text[i] - '0')];
        }
        return;
    case Reading::MonthName:
        // Month 1 is at index 0, so the field's range must keep the value within 1 to 12; the
        // ordinals below need 1 to 31 in the same way.
        out += months[static_cast<std::size_t>(DigitValue(text) - 1)].spoken;
        return;
    case Reading::Ordinal:
        out += ordinals[static_cast<std::size_t>(DigitValue(text) - 1)];
        return;
    case Reading::Year:
        AppendYearWords(text, yearForms, out);
        return;
    case Reading::ShortYear:
        AppendYearWords(text, shortYearForms, out);
        return;
    case Reading::FullName:
        out += capture.field->names[capture.nameIndex].spoken;
        return;
    }
}

// A field reads as the number 1: "1", "01", "1,"; not "1.5" nor "10".
bool IsOne(std::string_view text)
{
    // A text of zeros alone finds no other character and so takes the plural.
    std::size_t first = text.find_first_not_of('0');
    return first != std::string_view::npos && text.substr(first) == "1";
}

void AppendWords(std::string_view words, const std::vector<Capture>& captures, std::string& out)
{
    // The field read most recently, which decides between "one" and "many"; before any field,
    // "many" is taken.
    const Capture* last = nullptr;
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (words[w] != '{') {
            out += words[w];
            continue;
        }
        std::size_t close = words.find('}', w);
        std::string_view inside = words.substr(w + 1, close - w - 1);
        if (std::size_t bar = inside.find('|'); bar != std::string_view::npos) {
            out += last && IsOne(last->text) ? inside.substr(0, bar) : inside.substr(bar + 1);
        } else {
            // The field number is a single character from "1" to "9", and the pattern must have
            // captured that many fields.
            last = &captures[static_cast<std::size_t>(inside[0] - '1')];
            AppendReading(*last, out);
        }
        w = close;
    }
}

// The forms that may start with each byte, in their order, so that a word is tried only
// against the forms it could begin.
using FormIndexes = std::vector<std::uint16_t>;

std::array<FormIndexes, 256> FormsByFirstByte()
{
    std::array<FormIndexes, 256> byFirst;
    auto add = [&](char first, std::size_t form) {
        FormIndexes& indexes = byFirst[static_cast<unsigned char>(first)];
        // Names of one field may share a first letter. Forms are added in rising order, so
        // comparing with the last entry is enough to keep a form from being listed twice under a
        // byte.
        if (indexes.empty() || indexes.back() != form)
            indexes.push_back(static_cast<std::uint16_t>(form));
    };
    for (std::size_t f = 0; f < forms.size(); ++f) {
        std::string_view pattern = forms[f].pattern;
        // Patterns and written names must not be empty, since their first byte is read here. A
        // digit field is listed under all ten digits; its range is left to MatchEnd.
        const Field* field = pattern[0] == '{' ? FieldNamed(pattern.substr(1, pattern.find('}') - 1)) : nullptr;
        if (!field)
            add(pattern[0], f);
        else if (field->shape == Shape::Name)
            for (const Name& name : field->names)
                add(name.written[0], f);
        else
            for (char digit = '0'; digit <= '9'; ++digit)
                add(digit, f);
    }
    return byFirst;
}

}

std::string SpokenForms(std::string_view ansi)
{
    // Built on the first call and only read afterwards.
    static const std::array<FormIndexes, 256> byFirstByte = FormsByFirstByte();
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 4);
    std::vector<Capture> captures;
    for (std::size_t at = 0; at < ansi.size();) {
        // Looks at the input, not at the words already written: in "a5" the 5 starts no word, in
        // "(5" it does.
        bool startsWord = at == 0 || IsBlank(ansi[at - 1]) || openers.find(ansi[at - 1]) != std::string_view::npos;
        std::size_t end = std::string_view::npos;
        if (startsWord)
            for (std::uint16_t f : byFirstByte[static_cast<unsigned char>(ansi[at])]) {
                end = MatchEnd(forms[f].pattern, ansi, at, captures);
                if (end != std::string_view::npos) {
                    AppendWords(forms[f].words, captures, out);
                    break;
                }
            }
        if (end == std::string_view::npos) {
            out += ansi[at];
            ++at;
        } else {
            // Goes on after the whole form, so its own bytes are not tried again.
            at = end;
        }
    }
    return out;
}

}
