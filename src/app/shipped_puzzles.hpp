// The puzzles that come with the program, built into it from puzzles/torvex.epd (made by
// scripts/make-puzzles), so that --puzzles needs no file of its own.
#pragma once

#include <string_view>

namespace torvex {

std::string_view shipped_puzzles();

}  // namespace torvex
