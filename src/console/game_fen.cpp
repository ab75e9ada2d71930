#include "console/game_fen.hpp"

#include <algorithm>
#include <sstream>
#include <vector>

#include "board/fen_writer.hpp"

namespace torvex {

namespace {

// Counters beyond any real game are cut here, so that reading them cannot overflow.
constexpr int HIGHEST_COUNTER = 99999;

int counter_value(const std::string& field, int fallback) {
    if (field.empty() || field.size() > 5 ||
        field.find_first_not_of("0123456789") != std::string::npos) {
        return fallback;
    }
    const int value = std::stoi(field);
    return value <= HIGHEST_COUNTER ? value : fallback;
}

}  // namespace

MoveCounters fen_counters(const std::string& fen) {
    std::istringstream fields(fen);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) {
        words.push_back(word);
    }
    MoveCounters counters;
    if (words.size() == 6) {
        counters.quiet_half_moves = counter_value(words[4], 0);
        counters.move_number = std::max(1, counter_value(words[5], 1));
    }
    return counters;
}

std::string game_fen(const GameState& state, const PgnGame& game) {
    MoveCounters counters = fen_counters(game.start_fen);
    replay_game(
        game, [&counters](const GameState& after, const MoveRecord& move, const std::string&) {
            const bool pawn_moved = move.promotion != 0 || piece_kind(after.board[move.to]) == PAWN;
            counters.quiet_half_moves =
                pawn_moved || move.captured != 0 ? 0 : counters.quiet_half_moves + 1;
            if (after.side_to_move == WHITE) {
                ++counters.move_number;
            }
        });
    std::string fen = write_fen(state);
    fen.erase(fen.rfind(" 0 1"));
    return fen + " " + std::to_string(counters.quiet_half_moves) + " " +
           std::to_string(counters.move_number);
}

}  // namespace torvex
