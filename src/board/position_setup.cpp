#include "board/position_setup.hpp"

#include "board/piece_sets.hpp"

namespace torvex {

KingCounts count_kings(const Position& position) {
    KingCounts counts;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        if (position.board[square] == KING) {
            ++counts.white;
        } else if (position.board[square] == -KING) {
            ++counts.black;
        }
    }
    return counts;
}

BoardMaterial board_material(const Board& board) {
    BoardMaterial material;
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        const int code = board[square];
        if (code == EMPTY || code == OFF_BOARD) {
            continue;
        }
        const int value = piece_value[piece_kind(code)];
        material.white_minus_black += code > 0 ? value : -value;
        if (piece_kind(code) != PAWN) {
            material.non_pawn += value;
        }
    }
    return material;
}

namespace {

constexpr int CASTLING_HOME_SQUARES[] = {SQUARE_E1, SQUARE_A1, SQUARE_H1,
                                         SQUARE_E8, SQUARE_A8, SQUARE_H8};

void take_material_and_kings(Position& position) {
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        if (position.board[square] == KING) {
            position.white_king_square = square;
        } else if (position.board[square] == -KING) {
            position.black_king_square = square;
        }
    }
    const BoardMaterial material = board_material(position.board);
    position.material_balance[0] = position.side_to_move * material.white_minus_black;
    position.non_pawn_material[0] = material.non_pawn;
}

// Every square counts as touched except the kings' and rooks' home squares, so castling depends
// only on the rights granted (and on the pieces standing there).
void set_castling_rights(Position& position, const PositionSetup& setup) {
    for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
        position.touch_count[square] = 1;
    }
    for (const int square : CASTLING_HOME_SQUARES) {
        position.touch_count[square] = 0;
    }
    const struct {
        bool granted;
        int rook_square;
    } rights[] = {{setup.black_king_side, SQUARE_H8},
                  {setup.black_queen_side, SQUARE_A8},
                  {setup.white_king_side, SQUARE_H1},
                  {setup.white_queen_side, SQUARE_A1}};
    for (const auto& right : rights) {
        if (!right.granted) {
            position.touch_count[right.rook_square] = 1;
        }
    }
}

// A target is only worth keeping when the pawn that double-stepped past it is there to be taken;
// otherwise an en-passant capture onto it would remove nothing when made and add a pawn when
// taken back.
int en_passant_target(const Position& position, const PositionSetup& setup) {
    if (setup.en_passant_file < 1 || setup.en_passant_file > 8) {
        return 0;
    }
    const int side = setup.side_to_move;
    const int target = make_square(setup.en_passant_file, side == WHITE ? 6 : 3);
    const bool target_empty = position.board[target] == EMPTY;
    const bool pawn_beyond = position.board[target - 10 * side] == -side * PAWN;
    return target_empty && pawn_beyond ? target : 0;
}

}  // namespace

void establish_position(Position& position, const PositionSetup& setup) {
    position.side_to_move = setup.side_to_move;
    take_material_and_kings(position);
    set_castling_rights(position, setup);
    position.ply = 0;
    position.half_move_count = 0;
    refresh_square_sets(position);
    position.ep_target[0] = en_passant_target(position, setup);
}

}  // namespace torvex
