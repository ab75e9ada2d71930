#include "engine/repetition.hpp"

#include <algorithm>
#include <bit>

#include "board/piece_sets.hpp"

namespace torvex {

namespace {

// Fifty moves of each side.
constexpr int FIFTY_MOVE_PLIES = 100;

// A fixed random word for each piece code on each square, the empty squares' words 0, and a row
// of words for the rest of the position: the en passant targets (on the third and sixth ranks)
// and the touched home squares of the kings and rooks (on the first and eighth), which lose
// castling. A key is the exclusive or of the words of what stands in the position, so that a move
// changes it by the words of the few things it changes, whatever the moves before it.
constexpr int REST_ROW = 2 * KING + 1;
using PositionWords = std::array<std::array<uint64_t, BOARD_SIZE>, REST_ROW + 1>;

constexpr PositionWords make_position_words() {
    PositionWords words{};
    uint64_t seed = 0x1F83D9ABFB41BD6B;
    for (int row = 0; row <= REST_ROW; ++row) {
        for (uint64_t& word : words[row]) {
            // splitmix64: every step a well-mixed word from a counter
            seed += 0x9E3779B97F4A7C15;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
            word = row == EMPTY + KING ? 0 : z ^ (z >> 31);
        }
    }
    return words;
}

constexpr PositionWords POSITION_WORDS = make_position_words();
constexpr uint64_t BLACK_TO_MOVE_WORD = 0x5BD1E9955BD1E995;

// The home squares of the kings and rooks: castling is lost once one of them has been touched.
constexpr uint64_t CASTLING_HOMES = square_bit(SQUARE_E1) | square_bit(SQUARE_H1) |
                                    square_bit(SQUARE_A1) | square_bit(SQUARE_E8) |
                                    square_bit(SQUARE_H8) | square_bit(SQUARE_A8);

uint64_t word_of(int code, int square) {
    return POSITION_WORDS[code + KING][square];
}

uint64_t rest_word(int square) {
    return POSITION_WORDS[REST_ROW][square];
}

uint64_t touched_homes_words(uint64_t touched) {
    uint64_t words = 0;
    for (uint64_t homes = touched & CASTLING_HOMES; homes != 0; homes &= homes - 1) {
        words ^= rest_word(square_of_bit(std::countr_zero(homes)));
    }
    return words;
}

// How the move made last (state.last_made_move) changed the key.
uint64_t key_change(const EngineState& state) {
    const MoveRecord& move = state.move_list[state.last_made_move];
    const int ply = state.ply;
    const int side = -state.side_to_move;
    const int placed = state.board[move.to];
    const int moved = move.promotion != 0 ? side * PAWN : placed;
    uint64_t change = BLACK_TO_MOVE_WORD ^ word_of(moved, move.from) ^ word_of(placed, move.to);
    if (move.captured != EMPTY) {
        // A pawn taken en passant stands beside the target, on the record's en passant square.
        change ^= word_of(-side * move.captured, move.ep_square != 0 ? move.ep_square : move.to);
    }
    if (move.castling == CASTLE_KING_SIDE) {
        change ^= word_of(side * ROOK, move.to + 1) ^ word_of(side * ROOK, move.to - 1);
    } else if (move.castling == CASTLE_QUEEN_SIDE) {
        change ^= word_of(side * ROOK, move.to - 2) ^ word_of(side * ROOK, move.to + 1);
    }
    // The empty squares' words are 0, so a target of 0 (none) changes nothing.
    change ^= rest_word(state.ep_target[ply]) ^ rest_word(state.ep_target[ply - 1]);
    const uint64_t newly_touched = state.touched_squares[ply] ^ state.touched_squares[ply - 1];
    if ((newly_touched & CASTLING_HOMES) != 0) {
        change ^= touched_homes_words(newly_touched);
    }
    return change;
}

bool irreversible(const EngineState& state, const MoveRecord& move) {
    return (move.captured | move.promotion) != 0 || piece_kind(state.board[move.to]) == PAWN;
}

}  // namespace

uint64_t position_key(const EngineState& state) {
    uint64_t key = state.side_to_move == BLACK ? BLACK_TO_MOVE_WORD : 0;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        if (is_playing_square(square)) {
            key ^= word_of(state.board[square], square);
        }
    }
    return key ^ rest_word(state.ep_target[state.ply]) ^
           touched_homes_words(state.touched_squares[state.ply]);
}

bool last_move_irreversible(const EngineState& state) {
    return irreversible(state, state.move_list[state.last_made_move]);
}

void RepetitionWatch::set_game(const std::vector<uint64_t>& keys, int quiet_plies) {
    const std::size_t kept = std::min<std::size_t>(keys.size(), GAME_POSITIONS);
    std::copy(keys.end() - static_cast<std::ptrdiff_t>(kept), keys.end(), keys_.begin());
    std::fill(run_start_.begin(), run_start_.end(), 0);
    root_ = static_cast<int>(kept) - 1;
    first_quiet_plies_ = quiet_plies + static_cast<int>(keys.size() - kept);
}

bool RepetitionWatch::repeats(const EngineState& state) {
    const int entry = root_ + state.ply;
    // The node's parent is the entry before: the search reaches every node from its parent, and
    // the root's key is worked out afresh at its few children.
    const uint64_t key =
        state.ply == 1 ? position_key(state) : keys_[entry - 1] ^ key_change(state);
    keys_[entry] = key;
    if (last_move_irreversible(state)) {
        run_start_[entry] = entry;
        return false;
    }
    const int run_start = run_start_[entry - 1];
    run_start_[entry] = run_start;
    const int quiet_plies = entry - run_start + (run_start == 0 ? first_quiet_plies_ : 0);
    if (quiet_plies >= FIFTY_MOVE_PLIES) {
        return true;
    }
    // Two plies back the same side was to move, but each side has moved a piece since: four plies
    // are the least that bring a position back.
    for (int earlier = entry - 4; earlier >= run_start; earlier -= 2) {
        if (keys_[earlier] == key) {
            return true;
        }
    }
    return false;
}

}  // namespace torvex
