// The key of a position that the repetition watch compares: the pieces on their squares, the side
// to move, the castling rights and the en-passant target as one 64-bit word, and how a move changes
// it, which the watch works out at every node of the search.
#pragma once

#include <array>
#include <cstdint>

#include "board/piece_sets.hpp"
#include "engine/engine_state.hpp"

namespace torvex {

namespace position_key_detail {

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

inline constexpr PositionWords POSITION_WORDS = make_position_words();
constexpr uint64_t BLACK_TO_MOVE_WORD = 0x5BD1E9955BD1E995;

// The home squares of the kings and rooks: castling is lost once one of them has been touched.
constexpr uint64_t CASTLING_HOMES = square_bit(SQUARE_E1) | square_bit(SQUARE_H1) |
                                    square_bit(SQUARE_A1) | square_bit(SQUARE_E8) |
                                    square_bit(SQUARE_H8) | square_bit(SQUARE_A8);

constexpr uint64_t word_of(int code, int square) {
    return POSITION_WORDS[code + KING][square];
}

constexpr uint64_t rest_word(int square) {
    return POSITION_WORDS[REST_ROW][square];
}

// The words of the touched home squares in the set.
uint64_t touched_homes_words(uint64_t touched);

// What the rare moves change besides the moving piece: a capture, castling's rook, the en passant
// target and the castling rights.
uint64_t uncommon_change(const EngineState& engine, const MoveRecord& move, int side);

}  // namespace position_key_detail

uint64_t position_key(const EngineState& engine);

// How the move made last, move, changed the key; placed is the piece on its target now. Inline,
// since the engine mode's search works it out at every node.
inline uint64_t key_change(const EngineState& engine, const MoveRecord& move, int placed) {
    using namespace position_key_detail;
    const int side = -engine.side_to_move;
    const int moved = move.promotion != 0 ? side * PAWN : placed;
    uint64_t change = BLACK_TO_MOVE_WORD ^ word_of(moved, move.from) ^ word_of(placed, move.to);
    const int ply = engine.ply;
    if ((move.captured | move.castling | engine.ep_target[ply] | engine.ep_target[ply - 1]) != 0 ||
        ((engine.touched_squares[ply] ^ engine.touched_squares[ply - 1]) & CASTLING_HOMES) != 0) {
        change ^= uncommon_change(engine, move, side);
    }
    return change;
}

// A capture or a pawn move (placed: the piece on its target now): no position before it can come
// again.
constexpr bool irreversible(const MoveRecord& move, int placed) {
    return (move.captured | move.promotion) != 0 || piece_kind(placed) == PAWN;
}

// The move made last (state.last_made_move) was a capture or a pawn move.
bool last_move_irreversible(const EngineState& engine);

}  // namespace torvex
