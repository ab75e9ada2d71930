/*
 * Checks what a new game resets and what it leaves alone, using comparison of whole states. The
 * first test fills a state with values unlike those of a fresh game, calls new_game and compares
 * the result with a copy in which only the reset fields were changed. That is only as good as
 * operator==, so the second test alters one value in each named part of the state and expects the
 * comparison to notice.
 */
#include "console/game_state.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "board/board_test_helpers.hpp"
#include "board/piece_sets.hpp"
#include "board/starting_positions.hpp"
#include "support/positions.hpp"

namespace torvex::testing {
namespace {

TEST(NewGame, ResetsTheGameAndKeepsTheSettings) {
    GameState state = position_from_fen("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    // The en passant capture moves the counters, touch counts and material away from their
    // starting values, so that the reset has something to undo.
    play(state, "e5d6");
    state.has_castled[WHITE] = 1;
    state.white_attacking = state.black_attacking = true;
    state.white_at_bottom = false;
    state.mate_announced = true;
    state.game_finished = true;
    state.white_time_total = state.black_time_total = 99;
    state.pause_seconds = 3;
    state.clock_start_mark = state.clock_stop_mark = 5000;
    state.print_to_file = state.print_to_printer = true;
    state.player_vs_player = true;
    state.ply_list_start[0] = 12;
    state.search_depth = 7;
    state.show_board = state.small_board = state.beep_on = true;
    state.record_line_open = true;
    state.move_count = 40;
    // Squares are numbered rank by rank: 35 to 55 is e2-e4, and 22 to 43 below is b1-c3. Both
    // entries must survive the new game.
    state.best_line[0][0] = {35, 55};
    state.killer_moves[3].first = {22, 43};
    const GameState before = state;

    new_game(state, 0);
    // Starting from the old state means that a field not assigned below is expected to stay, such
    // as search_depth, beep_on, record_line_open, move_count and the killer moves. A newly added
    // field that new_game resets needs its own line here.
    GameState expected = before;
    expected.board = STARTING_BOARDS[0];
    expected.half_move_count = 0;
    expected.white_king_square = SQUARE_E1;
    expected.black_king_square = SQUARE_E8;
    expected.has_castled = {};
    expected.touch_count = {};
    expected.white_attacking = expected.black_attacking = false;
    expected.white_at_bottom = true;
    expected.mate_announced = false;
    expected.game_finished = false;
    expected.white_time_total = expected.black_time_total = 0;
    expected.pause_seconds = 0;
    expected.clock_start_mark = expected.clock_stop_mark = 0;
    expected.print_to_file = expected.print_to_printer = false;
    expected.ep_target[0] = 0;
    expected.non_pawn_material[0] = 6380;
    expected.material_balance[0] = 0;
    expected.player_vs_player = false;
    expected.ply_list_start[0] = 0;
    expected.ply = 0;
    expected.side_to_move = WHITE;
    // Must follow the assignment of the board, so that the square sets match the new position and
    // not the old one.
    refresh_square_sets(expected);
    EXPECT_EQ(state, expected);
}

// Tests compare whole states, so every part must take part in the comparison.
TEST(GameStateComparison, ADifferenceInAnyPartShows) {
    // One alteration and the name of the part it belongs to, which is printed if the comparison
    // misses it.
    struct Change {
        const char* part;
        void (*apply)(GameState&);
    };
    const Change changes[] = {
        {"position",
         [](GameState& s) {
             s.killer_moves[2].second = {SQUARE_B1, SQUARE_C1};
         }},
        {"search", [](GameState& s) { s.node_count = 1; }},
        {"evaluation", [](GameState& s) { s.black_attacking = true; }},
        {"session", [](GameState& s) { s.record_line_open = true; }},
    };
    const auto start = std::make_unique<GameState>(new_game_state());
    for (const Change& change : changes) {
        // A fresh copy for each change, so that one difference cannot hide behind an earlier one.
        const auto changed = std::make_unique<GameState>(*start);
        change.apply(*changed);
        // Calls operator== directly, since that is the operator the whole-state comparisons rely
        // on.
        EXPECT_FALSE(*changed == *start) << change.part;
    }
}

}  // namespace
}  // namespace torvex::testing
