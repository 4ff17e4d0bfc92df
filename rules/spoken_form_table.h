#pragma once
// The short forms people type and the words they say for them.
//
// A form is a pattern, matched from the start of a word to its end (trailing marks such as
// "," "." ")" may follow). In a pattern, "{name}" stands for a field of the fields table, a blank
// for one or more blanks, and every other character for itself. In the words, "{1}", "{2}", ...
// stand for the fields in their order, each read as its field says, and "{one|many}" is "one" when
// the field before it reads as the number 1, "many" otherwise.

#include <span>
#include <string_view>

namespace rules::spoken {

enum class Shape {
    Digits, // a run of digits of a given length, its value within a given range
    Amount, // digits, in groups of three after commas when written so: 1,000,000
    Number, // an amount, with a decimal part when written so: 2.5
    Name, // one of a list of names
};

enum class Reading {
    AsTyped, // the field's own text, for the front end to read
    Value, // the number without its leading zeros: "05" as 5
    DigitByDigit,
    MonthName, // 1 as January
    Ordinal, // 2 as second
    Year, // 2024 as twenty twenty four, 1905 as nineteen oh five
    ShortYear, // 24 as twenty four, 05 as oh five
    FullName, // the spoken form of the name
};

struct Name {
    std::string_view written;
    std::string_view spoken;
};

struct Field {
    std::string_view name;
    Shape shape;
    Reading reading;
    int minDigits = 0;
    int maxDigits = 0;
    int minValue = 0;
    int maxValue = 0;
    bool ordinalSuffix = false; // "5th" as well as "5"
    std::span<const Name> names = {};
};

struct Form {
    std::string_view pattern;
    std::string_view words;
};

// Tried in this order at each word; the first that matches is said.
extern const std::span<const Form> forms;
extern const std::span<const Field> fields;

// Words for numbers: 0 to 19, then the tens from twenty.
extern const std::span<const std::string_view> smallNumbers;
extern const std::span<const std::string_view> tens;
// 1 to 31.
extern const std::span<const std::string_view> ordinals;
// January to December.
extern const std::span<const Name> months;

// How a year is said, by its digits: "#" is any digit, others stand for themselves. In the
// words, "{a}" to "{d}" name the four digits and "{ab}", "{cd}" the two-digit numbers they make.
extern const std::span<const Form> yearForms;
// The same for a two-digit year, whose digits are "{a}" and "{b}".
extern const std::span<const Form> shortYearForms;

}
