#pragma once
// The front end's phone names as the names of our phone set.

#include <string_view>

namespace rules {

// The phone-set name of a front-end phone, or an empty view for a phone that is not spoken
// (pauses, breaths) or not known.
std::string_view PhonemeName(std::string_view frontEndPhone);

}
