// A piece of what the user gave (a FEN field, a line of a file, an option) as a message quotes it.
#pragma once

#include <string>
#include <string_view>

namespace torvex {

// Every byte outside printable ASCII as \xNN, so that a message quoting input cannot move the
// cursor or clear the user's terminal, and what an interface shows stays one plain line. Every
// message that quotes input goes through it.
std::string escaped(std::string_view text);

// In single quotes, escaped, and cut to 40 characters.
std::string quoted_text(std::string_view text);

}  // namespace torvex
