// Turns whatever stands on the board into a fresh root position, as the position editor and the
// FEN reader both need.
#pragma once

#include "board/position.hpp"

namespace torvex {

struct PositionSetup {
    int side_to_move = WHITE;
    int en_passant_file = 0;  // 0: none; 1..8: file a..h of the pawn that has just double-stepped
    bool white_king_side = true;
    bool white_queen_side = true;
    bool black_king_side = true;
    bool black_queen_side = true;
};

struct KingCounts {
    int white = 0;
    int black = 0;
};

KingCounts count_kings(const Position& position);

struct BoardMaterial {
    int white_minus_black = 0;  // piece values, kings 0, pawns 100
    int non_pawn = 0;           // rooks, bishops, knights and queens of both colours
};

BoardMaterial board_material(const Board& board);

// Expects exactly one king a side on the board. Sets the king squares, piece sets, side to move,
// balances, touch counts (castling rights), en-passant target, ply 0 and half_move_count 0. An
// en-passant target is kept only when its square is empty and an opposing pawn stands beyond it,
// so that no move made and taken back can create or remove a piece.
void establish_position(Position& position, const PositionSetup& setup);

}  // namespace torvex
