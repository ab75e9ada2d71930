#include "console/game_resume.hpp"

#include "board/fen.hpp"
#include "board/make_move.hpp"

namespace torvex {

namespace {

// Below the help, which the command loop shows from row 1.
constexpr int RESUMED_ROW = 15;

}  // namespace

void resume_game(GameState& state, GameRecord& record, const PgnGame& game, Console& console) {
    if (!read_fen(state, game.start_fen).empty()) {
        return;  // the reader has read this position already
    }
    for (const PgnMove& move : game.moves) {
        rebase_root(state);
        const int index = find_legal_move(state, move);
        if (index < 0) {
            return;
        }
        make_move(state, index);
    }
    record.resume_game(game);
    console.move_cursor(RESUMED_ROW, 1);
    console.announce(
        " Game of " + players(game) + " read back, " + std::to_string(game.moves.size()) +
        " half-moves: " + (state.side_to_move == WHITE ? "white" : "black") + " to move.");
}

}  // namespace torvex
