// Words of a line of text: blanks cut off, words split apart, a count with its noun.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace torvex {

// The text without the blanks at either end.
std::string_view trimmed(std::string_view text);

// The words between blanks, however many blanks stand between them.
std::vector<std::string> words_of(std::string_view text);

// "1 move", "3 moves".
std::string counted(std::size_t count, std::string_view one, std::string_view many);

}  // namespace torvex
