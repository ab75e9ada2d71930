/*
 * Builds game states for tests: a new game on starting position 0 with search depth 5, over which
 * a FEN is read when one is given.
 */
#include "support/positions.hpp"

#include <gtest/gtest.h>

#include <string>

#include "board/fen.hpp"
#include "board/starting_positions.hpp"

namespace torvex::testing {

GameState new_game_state() {
    GameState state;
    new_game(state, 0);
    state.search_depth = 5;
    return state;
}

GameState position_from_fen(std::string_view fen) {
    GameState state = new_game_state();
    const std::string error = read_fen(state, fen);
    EXPECT_EQ(error, "") << "bad FEN in test: " << fen;
    return state;
}

}  // namespace torvex::testing
