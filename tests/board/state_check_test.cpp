/*
 * Checks that check_state returns an empty string for a consistent state and otherwise the text of
 * the first fault it meets. The second test damages one fresh opening position per case, so the
 * table also fixes the order of the checks.
 */
#include "board/state_check.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "support/positions.hpp"

namespace torvex {
namespace {

using testing::new_game_state;
using testing::position_from_fen;

TEST(StateCheck, AcceptsConsistentPositions) {
    EXPECT_EQ(check_state(new_game_state()), "");
    // Black to move and behind: the balance is relative to the side to move.
    EXPECT_EQ(check_state(position_from_fen("4k3/8/8/8/8/8/8/R3K3 b - - 0 1")), "");

    // One half-move beyond the root, as between commands after a move.
    GameState state = new_game_state();
    generate_moves(state, 1);
    make_move(state, 0);
    EXPECT_EQ(check_state(state), "");
}

// The corruption is applied to a new game, and expected_fault must match the whole message,
// numbers included.
struct Corruption {
    std::string expected_fault;
    std::function<void(GameState&)> corrupt;
};

TEST(StateCheck, NamesTheFirstFault) {
    const std::vector<Corruption> cases{
        {"ply is 2, expected 0 or 1", [](GameState& s) { s.ply = 2; }},
        {"side_to_move is 0, expected 1 or -1", [](GameState& s) { s.side_to_move = 0; }},
        {"border square 0 is 0, expected 100", [](GameState& s) { s.board[0] = EMPTY; }},
        {"border square 39 is 1, expected 100", [](GameState& s) { s.board[39] = PAWN; }},
        {"square 44 holds the piece code 7", [](GameState& s) { s.board[44] = 7; }},
        {"the number of white kings is 2, expected 1", [](GameState& s) { s.board[44] = KING; }},
        {"the number of black kings is 0, expected 1", [](GameState& s) { s.board[95] = EMPTY; }},
        {"white_king_square 24 does not hold the white king",
         [](GameState& s) { s.white_king_square = 24; }},
        {"black_king_square 500 does not hold the black king",
         [](GameState& s) { s.black_king_square = 500; }},
        {"material_balance[0] is 0, expected 100", [](GameState& s) { s.board[81] = EMPTY; }},
        {"non_pawn_material[0] is 6380, expected 5740",
         [](GameState& s) {
             // Both b-file knights go, so the balance stays level and that earlier check passes.
             // The total drops by 640, from 6380 to 5740.
             s.board[22] = EMPTY;
             s.board[92] = EMPTY;
         }},
        {"non_pawn_material[0] is 6000, expected 6380",
         [](GameState& s) { s.non_pawn_material[0] = 6000; }},
        {"the piece sets do not match the board",
         [](GameState& s) {
             // Moving the e-pawn from e2 to e3 on the board alone leaves kings and material right,
             // so the piece sets are the first thing to disagree.
             s.board[35] = EMPTY;
             s.board[45] = PAWN;
         }},
    };
    for (const Corruption& corruption : cases) {
        GameState state = new_game_state();
        corruption.corrupt(state);
        EXPECT_EQ(check_state(state), corruption.expected_fault);
    }
}

}  // namespace
}  // namespace torvex
