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
void list_moves(GameState& game, Console& console) {
    generate_moves(game, 1);
    if (king_attacked(game, -game.side_to_move)) {
        console.announce(" The king cannot be captured");
        return;
    }
    const int first = game.ply_list_start[game.ply];
    console.print_number(game.move_count - first);
    console.print_text("pseudo legal moves:", true);
    for (int index = first; index < game.move_count; ++index) {
        print_move(game, console, index);
        if ((index - first) % MOVES_PER_LINE == MOVES_PER_LINE - 1) {
            console.print_text("", true);
        }
    }
    console.print_text("", true);
    console.speak(move_list_in_words(game, first, game.wording.files));
}

void assessment_report(GameState& game, Console& console) {
    rebase_root(game);
    const int score = evaluate(game);
    // Brief output has the value in the line in words.
    if (!console.brief()) {
        console.print_text(" Assessment= ");
        console.print_number(score, true);
    }
    tell(console, assessment_in_words(game, score));
}

}  // namespace torvex
