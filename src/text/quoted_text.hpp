// A piece of what the user gave (a FEN field, a line of a file) as a message quotes it.
#pragma once

#include <string>
#include <string_view>

namespace torvex {

// In single quotes, bytes outside printable ASCII as \xNN, so that a message cannot move the
// cursor or clear the user's terminal, and cut to 40 characters.
std::string quoted_text(std::string_view text);

}  // namespace torvex
