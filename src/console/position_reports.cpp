#include "console/position_reports.hpp"

#include "board/attack.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "console/action_words.hpp"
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
    console.speak(move_list_in_words(state, first, state.wording.files));
}

void assessment_report(GameState& state, Console& console) {
    rebase_root(state);
    const int score = evaluate(state);
    // Brief output has the value in the line in words.
    if (!console.brief()) {
        console.print_text(" Assessment= ");
        console.print_number(score, true);
    }
    tell(console, assessment_in_words(state, score));
}

}  // namespace torvex
