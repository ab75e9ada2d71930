/*
 * Tests a single knight's move and finds a shortest route, both by adding the offsets of
 * directions 8 to 15 to a square. Both squares of a route must be playing squares.
 */
#include "console/knight_routes.hpp"

#include <array>
#include <deque>

#include "board/position.hpp"

namespace torvex {

namespace {

constexpr int FIRST_KNIGHT_DIRECTION = 8;
constexpr int LAST_KNIGHT_DIRECTION = 15;

}  // namespace

bool is_knight_move(int from, int to) {
    for (int direction = FIRST_KNIGHT_DIRECTION; direction <= LAST_KNIGHT_DIRECTION; ++direction) {
        if (from + direction_offsets[direction] == to) {
            return is_playing_square(to);
        }
    }
    return false;
}

// A breadth-first search from the target, so that each square knows its next step towards it.
std::vector<int> shortest_knight_route(int from, int to) {
    std::array<int, BOARD_SIZE> next_step{};
    std::deque<int> waiting{to};
    // Zero marks a square not yet reached, so the target is given itself as its step; otherwise
    // the search would come back and lead away from it.
    next_step[to] = to;
    while (!waiting.empty() && next_step[from] == 0) {
        const int square = waiting.front();
        waiting.pop_front();
        for (int direction = FIRST_KNIGHT_DIRECTION; direction <= LAST_KNIGHT_DIRECTION;
             ++direction) {
            const int reached = square + direction_offsets[direction];
            // The board test comes first, so that a step off the board is never used as an index.
            if (is_playing_square(reached) && next_step[reached] == 0) {
                next_step[reached] = square;
                waiting.push_back(reached);
            }
        }
    }
    std::vector<int> route;
    for (int square = from; square != to; square = next_step[square]) {
        route.push_back(next_step[square]);
    }
    return route;
}

}  // namespace torvex
