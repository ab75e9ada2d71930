// The routes of a knight between two squares of the empty board.
#pragma once

#include <vector>

namespace torvex {

// A knight on from reaches to in one move.
bool is_knight_move(int from, int to);

// A shortest route, the squares after from up to and including to (empty when from is to).
std::vector<int> shortest_knight_route(int from, int to);

}  // namespace torvex
