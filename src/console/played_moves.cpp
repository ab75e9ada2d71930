/*
 * Lists a game's moves by replaying it through replay_game, whose callback sees the position after
 * each move.
 */
#include "console/played_moves.hpp"

#include "console/game_fen.hpp"
#include "console/move_in_words.hpp"

namespace torvex {

std::vector<PlayedMove> played_moves(const PgnGame& game, std::optional<FileNames> in_words) {
    std::vector<PlayedMove> moves;
    if (game.moves.empty()) {
        return moves;
    }
    replay_game(game, [&](const GameState& after, const MoveRecord& move, const std::string& san) {
        const int side = -after.side_to_move;
        // Only a White move raises the number: from a FEN at move 12 with Black to move, the list
        // runs 12, 13, 13.
        const int number = moves.empty() ? fen_move_number(game.start_fen)
                                         : moves.back().number + (side == WHITE ? 1 : 0);
        moves.push_back({side, number, san, in_words ? move_in_words(after, move, *in_words) : ""});
    });
    return moves;
}

}  // namespace torvex
