/*
 * Prints the generated moves of the current position, or its evaluation. The first leaves the ply
 * as it is, while the second makes the position the new root before evaluating it.
 */
#include "console/position_reports.hpp"

#include "board/attack.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "console/move_entry.hpp"
#include "engine/evaluation.hpp"

namespace torvex {

namespace {

constexpr int MOVES_PER_LINE = 9;

}  // namespace

// Listed at the current ply without rebasing, so a half-move just played can still be taken back.
void list_moves(GameState& state, Console& console) {
    generate_moves(state, 1);
    if (king_attacked(state, -state.side_to_move)) {
        console.announce(" The king cannot be captured");
        return;
    }
    // The current ply's moves run from here up to move_count, so the difference is their number.
    const int first = state.ply_list_start[state.ply];
    console.print_number(state.move_count - first);
    console.print_text("pseudo legal moves:", true);
    for (int index = first; index < state.move_count; ++index) {
        print_move(state, console, index);
        // Ends the row after every ninth move, at offsets 8, 17 and so on.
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
