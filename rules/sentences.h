#pragma once
// Where the sentences of a text end, decided from the text alone, so that each can be analysed
// on its own and its analysis remembered.

#include <cstddef>
#include <string_view>
#include <vector>

namespace rules {

// The text cut into consecutive pieces that together are the whole text. A piece ends after a
// mark that ends a sentence ("." "!" "?", with any closing quotes or brackets after it) that a
// blank follows; the blanks begin the next piece, so that each token keeps the white space
// before it, as the front end reads it.
std::vector<std::string_view> Sentences(std::string_view text);

// The piece from the start of its last count tokens to its end.
std::string_view LastTokens(std::string_view piece, std::size_t count);
// The piece from its start (its blanks too) to the end of its first count tokens.
std::string_view FirstTokens(std::string_view piece, std::size_t count);

}
