/*
 * Builds a position's 64-bit key from scratch by scanning the board, and supplies the rarer part
 * of the update that key_change makes after a move. Both combine the same words by exclusive or,
 * so a parent's key changed by key_change must equal position_key of the child. A term added to
 * one has to be added to the other.
 */
#include "engine/position_key.hpp"

#include <bit>

namespace torvex {

namespace position_key_detail {

uint64_t touched_homes_words(uint64_t touched) {
    uint64_t words = 0;
    for (uint64_t homes = touched & CASTLING_HOMES; homes != 0; homes &= homes - 1) {
        words ^= rest_word(square_of_bit(std::countr_zero(homes)));
    }
    return words;
}

uint64_t uncommon_change(const EngineState& engine, const MoveRecord& move, int side) {
    uint64_t change = 0;
    if (move.captured != EMPTY) {
        // A pawn taken en passant stands beside the target, on the record's en passant square.
        change ^= word_of(-side * move.captured, move.ep_square != 0 ? move.ep_square : move.to);
    }
    if (move.castling == CASTLE_KING_SIDE) {
        // With the king's target g1, the rook's word leaves h1 (to + 1) and enters f1 (to - 1).
        change ^= word_of(side * ROOK, move.to + 1) ^ word_of(side * ROOK, move.to - 1);
    } else if (move.castling == CASTLE_QUEEN_SIDE) {
        change ^= word_of(side * ROOK, move.to - 2) ^ word_of(side * ROOK, move.to + 1);
    }
    // The empty squares' words are 0, so a target of 0 (none) changes nothing.
    const int ply = engine.ply;
    change ^= rest_word(engine.ep_target[ply]) ^ rest_word(engine.ep_target[ply - 1]);
    // Squares in both sets cancel, leaving those first touched by this move. Reading ply - 1 needs
    // a ply of at least 1.
    return change ^
           touched_homes_words(engine.touched_squares[ply] ^ engine.touched_squares[ply - 1]);
}

}  // namespace position_key_detail

uint64_t position_key(const EngineState& engine) {
    using namespace position_key_detail;
    uint64_t key = engine.side_to_move == BLACK ? BLACK_TO_MOVE_WORD : 0;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        if (is_playing_square(square)) {
            key ^= word_of(engine.board[square], square);
        }
    }
    return key ^ rest_word(engine.ep_target[engine.ply]) ^
           touched_homes_words(engine.touched_squares[engine.ply]);
}

bool last_move_irreversible(const EngineState& engine) {
    const MoveRecord& move = engine.move_list[engine.last_made_move];
    return irreversible(move, engine.board[move.to]);
}

}  // namespace torvex
