#pragma once
// What people type in a short form, written out as the words they say for it, before the front
// end reads the text: money with its currency sign, numeric and abbreviated dates, weekday names,
// emergency and phone numbers. The forms and their words are tables (rules/spoken_form_table.h).

#include <string>
#include <string_view>

namespace rules {

// The Windows-1252 text with every short form that starts a word written out in words; all else
// is kept byte for byte.
std::string SpokenForms(std::string_view ansi);

}
