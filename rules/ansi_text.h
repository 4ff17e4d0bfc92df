#pragma once
// Windows-1252 text as the English front end can read it: plain ASCII.

#include <string>
#include <string_view>

namespace rules {

// Accented letters become their plain letters (é as e, Æ as AE), the typographic apostrophes
// become "'" so that contractions stay whole, printable ASCII is kept, the substitute character
// (0x1A, what stands for a character the text could not hold) is dropped and every other byte
// becomes a blank.
std::string PlainText(std::string_view ansi);

}
