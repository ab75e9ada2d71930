#include "console/game_resume.hpp"

#include "board/fen.hpp"
#include "board/make_move.hpp"

namespace torvex {

void resume_game(GameState& state, GameRecord& record, const PgnGame& game) {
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
}

}  // namespace torvex
