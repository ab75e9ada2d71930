/*
 * Builds a game from the words of a position command in a UciGame of its own and copies it over
 * the caller's at the end, so a rejected start changes nothing there. read_start sets up the board
 * and says where the moves begin; read_position then finds and plays them one at a time, and keeps
 * the list of position keys, which starts afresh after an irreversible move.
 */
#include "uci/uci_position.hpp"

#include <memory>

#include "board/attack.hpp"
#include "board/fen.hpp"
#include "board/starting_positions.hpp"
#include "engine/repetition.hpp"
#include "text/letter_case.hpp"
#include "uci/uci_moves.hpp"
#include "uci/uci_words.hpp"

namespace torvex {

namespace {

constexpr int STANDARD_START = 0;

// The search takes a capture of the king for a won game, so the side that has just moved must
// not have left its king in check.
bool waiting_side_in_check(const EngineState& engine) {
    return king_attacked(engine, -engine.side_to_move);
}

// Reads "startpos" or "fen ..." into start; returns the index of the first word after it, or 0
// with a complaint when there is no usable position.
std::size_t read_start(EngineState& start, int& quiet_plies,
                       const std::vector<std::string_view>& words,
                       std::vector<std::string>& complaints) {
    new_engine_game(start, STANDARD_START);
    if (!words.empty() && words[0] == "startpos") {
        return 1;
    }
    if (words.empty() || words[0] != "fen") {
        complaints.push_back("position needs 'startpos' or 'fen'; the position is unchanged");
        // 0 can stand for failure because a good start uses up at least one word.
        return 0;
    }
    std::size_t next = 1;
    std::string fen;
    for (; next < words.size() && words[next] != "moves"; ++next) {
        fen += std::string(words[next]) + ' ';
    }
    const std::string error = read_fen(start, fen);
    if (!error.empty()) {
        complaints.push_back("bad FEN: " + error + "; the position is unchanged");
        return 0;
    }
    if (waiting_side_in_check(start)) {
        complaints.push_back(
            "bad FEN: the side that is not to move is in check; the position is unchanged");
        return 0;
    }
    quiet_plies = fen_halfmove_clock(fen);
    return next;
}

}  // namespace

std::vector<std::string> read_position(UciGame& game, const std::vector<std::string_view>& words) {
    std::vector<std::string> complaints;
    auto read = std::make_unique<UciGame>();
    std::size_t next = read_start(read->position, read->quiet_plies, words, complaints);
    if (next == 0) {
        return complaints;
    }
    EngineState& position = read->position;
    read->keys.push_back(position_key(position));
    // This can happen after "startpos" alone, since a FEN runs up to "moves" or the end; the start
    // is still taken, without moves.
    if (next < words.size() && words[next] != "moves") {
        complaints.push_back("position: '" + shown(words[next]) +
                             "' is not understood; expected 'moves'");
        next = words.size();
    }
    // The first step skips "moves" itself; with no words left, the loop does not run.
    for (++next; next < words.size(); ++next) {
        const std::string move = lower_case(words[next]);
        const int index = legal_move_index(position, move);
        if (index == -1) {
            // A promotion sent as e7e8, without its letter, matches no legal move, so the text is
            // tried again as e7e8q to tell this case from a plainly illegal move.
            complaints.push_back(
                (legal_move_index(position, move + 'q') != -1
                     ? "move '" + move + "' needs its promotion letter (q, r, b or n)"
                     : "illegal move '" + shown(move) + "'") +
                "; the moves from it on are ignored");
            break;
        }
        play_at_root(position, index);
        if (last_move_irreversible(position)) {
            // Earlier positions cannot come back after such a move, so their keys go; the key
            // pushed below then stands alone.
            read->keys.clear();
            read->quiet_plies = 0;
        }
        read->keys.push_back(position_key(position));
    }
    game = *read;
    return complaints;
}

void start_new_game(UciGame& game) {
    new_engine_game(game.position, STANDARD_START);
    game.keys.assign(1, position_key(game.position));
    game.quiet_plies = 0;
}

}  // namespace torvex
