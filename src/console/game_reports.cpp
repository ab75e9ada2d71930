#include "console/game_reports.hpp"

#include "board/attack.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "console/board_display.hpp"
#include "console/move_entry.hpp"
#include "engine/evaluation.hpp"

namespace torvex {

namespace {

constexpr int MOVES_PER_LINE = 9;

int enemy_king_attacked(const GameState& state) {
    return state.side_to_move == WHITE ? square_attacked(state, state.black_king_square, WHITE)
                                       : square_attacked(state, state.white_king_square, BLACK);
}

}  // namespace

// Only the half-move played at the root since the last rebasing can be undone: its record is
// still intact in the root's part of the move list.
void take_back(GameState& state, Console& console, GameRecord& record) {
    if (state.ply != 1) {
        console.announce(" Unfortunately not possible.");
        return;
    }
    unmake_move(state, state.last_made_move);
    draw_board(state, console);
    record.record_take_back(state);
}

// Listed at the current ply without rebasing, so a half-move just played can still be taken back.
void list_moves(GameState& state, Console& console) {
    generate_moves(state, 1);
    if (enemy_king_attacked(state) == 1) {
        console.announce(" The king cannot be captured");
        return;
    }
    const int first = state.ply_list_start[state.ply];
    console.print_number(state.move_count - first);
    console.print_text("pseudo legal moves:", true);
    for (int index = first; index < state.move_count; ++index) {
        print_move(state, console, index);
        if ((index - first) % MOVES_PER_LINE == MOVES_PER_LINE - 1) {
            console.print_text("", true);
        }
    }
    console.print_text("", true);
}

void assessment_report(GameState& state, Console& console) {
    rebase_root(state);
    console.print_text(" Assessment= ");
    console.print_number(evaluate(state), true);
}

}  // namespace torvex
