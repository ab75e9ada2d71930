// Counting legal move sequences of a given length, to check the rules and measure their speed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/position.hpp"

namespace torvex {

uint64_t perft(Position& position, int depth);
// One entry per legal root move, in from-to form, sorted by that text.
std::vector<std::pair<std::string, uint64_t>> perft_divide(Position& position, int depth);

}  // namespace torvex
