/*
 * Works out a FEN's two move counters by replaying the recorded game: they start from the values
 * of its start position and change with each replayed move.
 */
#include "console/game_fen.hpp"

#include <algorithm>
#include <sstream>
#include <vector>

#include "board/fen_writer.hpp"

namespace torvex {

namespace {

// Numbers beyond any real game are not read, so that reading them cannot overflow.
constexpr std::size_t LONGEST_NUMBER = 5;

}  // namespace

int fen_move_number(const std::string& fen) {
    std::istringstream fields(fen);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) {
        words.push_back(word);
    }
    if (words.size() != 6 || words[5].empty() || words[5].size() > LONGEST_NUMBER ||
        words[5].find_first_not_of("0123456789") != std::string::npos) {
        return 1;
    }
    return std::max(1, std::stoi(words[5]));
}

std::string game_fen(const GameState& state, const PgnGame& game) {
    int quiet_half_moves = game.start_quiet_plies;
    int move_number = fen_move_number(game.start_fen);
    replay_game(game, [&](const GameState& after, const MoveRecord& move, const std::string&) {
        // A promoted pawn is another piece on its to-square by now, so promotion is tested as
        // well.
        const bool pawn_moved = move.promotion != 0 || piece_kind(after.board[move.to]) == PAWN;
        quiet_half_moves = pawn_moved || move.captured != 0 ? 0 : quiet_half_moves + 1;
        // White to move again means that Black has just moved, which completes a numbered move.
        if (after.side_to_move == WHITE) {
            ++move_number;
        }
    });
    std::string fen = write_fen(state);
    // Relies on write_fen ending its text with these counters; erase would throw if they were not
    // found.
    fen.erase(fen.rfind(" 0 1"));
    return fen + " " + std::to_string(quiet_half_moves) + " " + std::to_string(move_number);
}

}  // namespace torvex
