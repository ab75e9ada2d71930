// The evaluation's tables: the two pawn tables by mailbox square, as the evaluation is defined
// (the centre table is the board's, board/centre_values.hpp), and the forms worked out from them
// once, by bit index (see board/piece_sets.hpp), in which the terms read them.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "board/centre_values.hpp"
#include "board/piece_sets.hpp"
#include "board/position.hpp"
#include "engine/evaluation_weights.hpp"

namespace torvex {

inline constexpr std::array<int, 89> WHITE_PAWN_TABLE{
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  //
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  //
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  // rank 1
    0, 4,  4,  0,  0,  0,  6,  6,  6,  0,  // rank 2
    0, 6,  6,  8,  8,  8,  4,  6,  6,  0,  // rank 3
    0, 8,  8,  16, 22, 22, 4,  4,  4,  0,  // rank 4
    0, 10, 10, 20, 26, 26, 10, 10, 10, 0,  // rank 5
    0, 12, 12, 22, 28, 28, 14, 14, 14, 0,  // rank 6
    0, 18, 18, 28, 32, 32, 20, 20, 20,     // rank 7
};

inline constexpr std::array<int, 89> BLACK_PAWN_TABLE{
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  //
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  //
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  // rank 1
    0, 18, 18, 28, 32, 32, 20, 20, 20, 0,  // rank 2
    0, 12, 12, 22, 28, 28, 14, 14, 14, 0,  // rank 3
    0, 10, 10, 20, 26, 26, 10, 10, 10, 0,  // rank 4
    0, 8,  8,  16, 22, 22, 4,  4,  4,  0,  // rank 5
    0, 6,  6,  8,  8,  8,  4,  6,  6,  0,  // rank 6
    0, 4,  4,  0,  0,  0,  6,  6,  6,      // rank 7
};

// The row of a square as a side counts it: 2 on its first rank, 9 on its last.
constexpr int ROW_OF_RANK_1 = 2;
constexpr int ROW_OF_RANK_8 = 9;
constexpr int relative_row(int side, int square) {
    const int row = square / 10;
    return side == WHITE ? row : ROW_OF_RANK_1 + ROW_OF_RANK_8 - row;
}

// The centre table by bit index.
struct PieceSquareValues {
    std::array<int8_t, 64> centre{};
};

constexpr PieceSquareValues make_piece_square_values() {
    PieceSquareValues values;
    for (int b = 0; b < 64; ++b) {
        values.centre[b] = static_cast<int8_t>(CENTRE_TABLE[square_of_bit(b)]);
    }
    return values;
}

inline constexpr PieceSquareValues PIECE_SQUARE_VALUES = make_piece_square_values();

// A pawn's start value depends on the stage and on its side's development only through these
// cases. They count from 1, so that a pawn cache entry never written (all zeros) matches no key.
enum class PawnStage : uint8_t { developed = 1, undeveloped, late };
constexpr int PAWN_STAGE_COUNT = 3;

constexpr PawnStage pawn_stage(int non_pawn, int development) {
    if (non_pawn <= weights::ENDGAME_MATERIAL) {
        return PawnStage::late;
    }
    return development < weights::PAWN_DEVELOPMENT_LIMIT ? PawnStage::undeveloped
                                                         : PawnStage::developed;
}

// A pawn beyond the tables' last row (only an edited position can put one there) gets 0.
constexpr int pawn_table_value(const std::array<int, 89>& table, int square) {
    return square < static_cast<int>(table.size()) ? table[square] : 0;
}

constexpr int white_pawn_start_value(PawnStage stage, int square) {
    const int row = square / 10;
    const int file = square % 10;
    if (stage == PawnStage::late) {
        return weights::LATE_PAWN_PER_ROW * row;
    }
    int v = pawn_table_value(WHITE_PAWN_TABLE, square);
    if (stage == PawnStage::undeveloped) {
        if (file == 2 || (file == 3 && row == 4)) {
            v += weights::WHITE_WING_PAWN;
        } else if (file >= 4 && file <= 6) {
            v += weights::WHITE_CENTRE_PAWN;
            if (row > 4) {
                v += weights::WHITE_ADVANCED_CENTRE_PAWN;
            }
        }
    }
    return v;
}

constexpr int black_pawn_start_value(PawnStage stage, int square) {
    const int r = relative_row(BLACK, square);
    const int file = square % 10;
    if (stage == PawnStage::late) {
        return weights::LATE_PAWN_PER_ROW * r;
    }
    int v = pawn_table_value(BLACK_PAWN_TABLE, square);
    if (stage == PawnStage::undeveloped) {
        if (r == 4 && (file == 1 || file == 4)) {
            v += weights::BLACK_THIRD_RANK_PAWN;
        } else if (r == 5 && (file == 3 || file == 5)) {
            v += weights::BLACK_FOURTH_RANK_PAWN;
        }
    }
    return v;
}

// What a pawn of one side is worth by its square alone, by bit index.
struct PawnSquareValues {
    std::array<std::array<int16_t, 64>, PAWN_STAGE_COUNT> start{};  // by stage, from 0
    std::array<int8_t, 64> protected_bonus{};
    std::array<int8_t, 64> front_covered_bonus{};  // a pawn beside it covers its front square
};

constexpr PawnSquareValues make_pawn_square_values(int side) {
    PawnSquareValues values;
    for (int b = 0; b < 64; ++b) {
        const int square = square_of_bit(b);
        for (const PawnStage stage :
             {PawnStage::developed, PawnStage::undeveloped, PawnStage::late}) {
            values.start[static_cast<int>(stage) - 1][b] =
                static_cast<int16_t>(side == WHITE ? white_pawn_start_value(stage, square)
                                                   : black_pawn_start_value(stage, square));
        }
        const int r = relative_row(side, square);
        values.protected_bonus[b] = static_cast<int8_t>((r + 1) / 2 - 1);
        values.front_covered_bonus[b] = static_cast<int8_t>((r + 1) / 2);
    }
    return values;
}

inline constexpr PawnSquareValues WHITE_PAWN_SQUARE_VALUES = make_pawn_square_values(WHITE);
inline constexpr PawnSquareValues BLACK_PAWN_SQUARE_VALUES = make_pawn_square_values(BLACK);

// The squares of a white king's pawn shield, up to three squares one and two ranks ahead of it,
// as a shift and a mask: the pawns shifted down by shift and masked by squares hold the nearer
// rank in bits 0 to 2 and the farther in bits 8 to 10, so that one shift reads all six. A black
// king's shield is read on the board turned upside down.
struct ShieldSquares {
    uint8_t shift = 0;
    uint16_t squares = 0;  // 0 on the last rank, which has no rank ahead
};

constexpr ShieldSquares shield_squares(int b) {
    if (b >= 56) {
        return {};
    }
    const int file = b % 8 + 1;
    const int low = file > 1 ? b + 7 : b + 8;
    const int high = file < 8 ? b + 9 : b + 8;
    const int pattern = (1 << (high - low + 1)) - 1;
    const int farther = b < 48 ? pattern << 8 : 0;
    return {static_cast<uint8_t>(low), static_cast<uint16_t>(pattern | farther)};
}

constexpr std::array<ShieldSquares, 64> make_king_shield() {
    std::array<ShieldSquares, 64> shield{};
    for (int b = 0; b < 64; ++b) {
        shield[b] = shield_squares(b);
    }
    return shield;
}

inline constexpr std::array<ShieldSquares, 64> KING_SHIELD = make_king_shield();

// What a king's shelter is worth by three patterns of three bits: its shield pawns on the next
// rank (bits 0 to 2), those on the rank after (3 to 5), and the files beside it open to enemy
// rooks (6 to 8).
constexpr std::array<int8_t, 512> make_shelter_values() {
    std::array<int8_t, 512> values{};
    for (int pattern = 0; pattern < 512; ++pattern) {
        const int next = std::popcount(static_cast<unsigned>(pattern & 7));
        const int second = std::popcount(static_cast<unsigned>(pattern >> 3 & 7));
        const int open = std::popcount(static_cast<unsigned>(pattern >> 6));
        values[pattern] = static_cast<int8_t>(weights::SHIELD_PAWN_NEXT_RANK * next +
                                              weights::SHIELD_PAWN_SECOND_RANK * second -
                                              weights::OPEN_FILE_BESIDE_KING * open);
    }
    return values;
}

inline constexpr std::array<int8_t, 512> SHELTER_VALUES = make_shelter_values();

}  // namespace torvex
