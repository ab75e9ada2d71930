#include "console/take_back.hpp"

#include "board/make_move.hpp"
#include "console/board_display.hpp"

namespace torvex {

// Only the half-move played at the root since the last rebasing can be undone: its record is
// still intact in the root's part of the move list.
void take_back(GameState& game, Console& console, GameRecord& record) {
    if (game.ply != 1) {
        console.announce(" Unfortunately not possible.");
        return;
    }
    unmake_move(game, game.last_made_move);
    draw_board_in_passing(game, console);
    record.record_take_back(game);
}

}  // namespace torvex
