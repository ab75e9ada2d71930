#include "engine/pawn_terms.hpp"

#include <bit>

#include "board/piece_sets.hpp"
#include "engine/evaluation_tables.hpp"
#include "engine/evaluation_weights.hpp"
#include "engine/set_sums.hpp"

namespace torvex {

namespace {

using namespace weights;

// The pawns of one side as sets: the squares they attack, and the squares with one or two of
// them beside it (so the pawns that strike each square's front square, exact even on the last
// rank); by file, those with two or more of them.
struct SidePawns {
    uint64_t pawns = 0;
    uint64_t attacked = 0;
    uint64_t beside = 0;
    uint64_t beside_twice = 0;
    uint32_t doubled_files = 0;
};

// Every square above a square of the set, on its file: after the first step up, each shift
// doubles the ranks covered, so three reach the top of the board.
constexpr uint64_t squares_above(uint64_t set) {
    set <<= 8;
    set |= set << 8;
    set |= set << 16;
    set |= set << 32;
    return set;
}

// A pawn strikes the squares beside the one in front of it, so a side's attacks are the squares
// with its pawns beside them, moved one rank forward.
template <int Side>
SidePawns side_pawns(const EngineState& engine) {
    SidePawns p;
    p.pawns = pieces_of(engine, Side * PAWN);
    const uint64_t pawn_on_left = (p.pawns & ~FILE_H_SQUARES) << 1;
    const uint64_t pawn_on_right = (p.pawns & ~FILE_A_SQUARES) >> 1;
    p.beside = pawn_on_left | pawn_on_right;
    p.beside_twice = pawn_on_left & pawn_on_right;
    p.attacked = Side == WHITE ? p.beside << 8 : p.beside >> 8;
    p.doubled_files = files_of(p.pawns & squares_above(p.pawns));
    return p;
}

// Every square of the files in a file set: the files as a first rank, multiplied by the a-file,
// are copied to every rank (no two copies overlap, so nothing carries).
constexpr uint64_t squares_on_files(uint32_t files) {
    return uint64_t{(files >> 1) & 0xFF} * FILE_A_SQUARES;
}

constexpr uint64_t file_squares(int file) {
    return FILE_A_SQUARES << (file - 1);
}

constexpr uint64_t RANKS_1_TO_6 = (uint64_t{1} << 48) - 1;
constexpr uint64_t RANKS_3_TO_8 = ~((uint64_t{1} << 16) - 1);

constexpr bool is_black_piece(int code) {
    return code < 0;
}
constexpr bool is_white_piece(int code) {
    return code > 0 && code != OFF_BOARD;
}

// What every pawn of one side looks up, gathered once per evaluation.
template <int Side>
struct SideInputs {
    const EngineState& engine;
    const SidePawns& own;
    const SidePawns& enemy;
    SideFiles own_files;
    SideFiles enemy_files;
    const PawnSquareValues& values;
    const std::array<int16_t, 64>& start;
    int non_pawn;
};

// What a pawn with no enemy pawn on its file gains or loses: backward when the enemy holds its
// front square, passed when no enemy pawn guards its path.
template <int Side>
int open_file_pawn_value(const SideInputs<Side>& in, int b) {
    const SidePawns& own = in.own;
    const SidePawns& enemy = in.enemy;
    const uint64_t bit = uint64_t{1} << b;
    const int r = relative_row(Side, square_of_bit(b));
    const int file = b % 8 + 1;
    const uint32_t file_bit = uint32_t{1} << file;
    const bool protected_pawn = (own.attacked & bit) != 0;
    const bool front_covered = (own.beside & bit) != 0;

    // The enemy pawns that strike the front square stand beside the square two ranks ahead.
    const uint64_t enemy_on_front = Side == WHITE ? enemy.beside >> 16 : enemy.beside << 16;
    const uint64_t enemy_twice_on_front =
        Side == WHITE ? enemy.beside_twice >> 16 : enemy.beside_twice << 16;
    const bool outnumbered =
        ((enemy_on_front & ~own.beside) | (enemy_twice_on_front & ~own.beside_twice)) & bit;
    if (!protected_pawn && outnumbered) {
        int v = -BACKWARD_PAWN;
        if ((in.enemy_files.rooks & file_bit) != 0) {
            v -= BACKWARD_PAWN_ROOK;
        }
        return v;
    }
    // The pawn's own square and those ahead of it, up to the sixth rank as it sees the board.
    const uint64_t path = Side == WHITE ? file_squares(file) & ~(bit - 1) & RANKS_1_TO_6
                                        : file_squares(file) & (bit | (bit - 1)) & RANKS_3_TO_8;
    if ((path & enemy.attacked) != 0) {
        return 0;
    }

    const bool supported = protected_pawn || front_covered;
    int v = 0;
    if (in.non_pawn < ENDGAME_MATERIAL) {
        v += ENDGAME_PASSED_PAWN_PER_ROW * r;
        if ((in.own_files.rooks & file_bit) != 0) {
            v += ENDGAME_PASSED_PAWN_ROOK_PER_ROW * r;
        }
        if ((in.enemy_files.rooks & file_bit) != 0) {
            v -= ENDGAME_PASSED_PAWN_ROOK_PER_ROW * r;
        }
        if (in.non_pawn == PAWN_ENDING_MATERIAL) {
            v += PAWN_ENDING_PASSED_PAWN_PER_ROW * r;
        }
        if (supported) {
            v += ENDGAME_SUPPORTED_PASSED_PAWN_PER_ROW * r;
        }
        const int in_front = in.engine.board[square_of_bit(b) + 10 * Side];
        const bool enemy_in_front =
            Side == WHITE ? is_black_piece(in_front) : is_white_piece(in_front);
        if (enemy_in_front && !front_covered) {
            v -= ENDGAME_BLOCKED_PASSED_PAWN_PER_ROW * r;
        }
    } else {
        v += PASSED_PAWN_PER_ROW * r;
        if (supported) {
            v += SUPPORTED_PASSED_PAWN_PER_ROW * r;
        }
    }
    return v;
}

// The value of one side's pawns from its own view. Each term visits only the pawns it concerns,
// which are few.
template <int Side>
int side_pawns_value(const SideInputs<Side>& in, int& pawn_count) {
    const uint64_t pawns = in.own.pawns;
    int sum = 0;
    for (uint64_t set = pawns; set != 0; set &= set - 1) {
        sum += in.start[std::countr_zero(set)];
        ++pawn_count;
    }
    const uint32_t files = in.own_files.pawns;
    const uint64_t isolated = pawns & squares_on_files(~(files << 1 | files >> 1));
    const uint64_t doubled = pawns & squares_on_files(in.own.doubled_files);
    sum -= ISOLATED_PAWN * count_of(isolated) + DOUBLED_PAWN * count_of(doubled) +
           ISOLATED_DOUBLED_PAWN * count_of(isolated & doubled);
    const uint64_t protected_pawns = pawns & in.own.attacked;
    sum += sum_of_values(protected_pawns, in.values.protected_bonus) +
           sum_of_values(pawns & in.own.beside & ~protected_pawns, in.values.front_covered_bonus);
    for (uint64_t set = pawns & ~squares_on_files(in.enemy_files.pawns); set != 0; set &= set - 1) {
        sum += open_file_pawn_value<Side>(in, std::countr_zero(set));
    }
    return sum;
}

constexpr int stage_index(PawnStage stage) {
    return static_cast<int>(stage) - 1;
}

}  // namespace

int worked_out_pawn_terms(const EngineState& engine, const EvaluationStage& stage,
                          const Files& files, int& pawn_count) {
    const SidePawns white = side_pawns<WHITE>(engine);
    const SidePawns black = side_pawns<BLACK>(engine);
    const SideInputs<WHITE> white_inputs{
        engine,
        white,
        black,
        files.white,
        files.black,
        WHITE_PAWN_SQUARE_VALUES,
        WHITE_PAWN_SQUARE_VALUES
            .start[stage_index(pawn_stage(stage.non_pawn, stage.white_development))],
        stage.non_pawn};
    const SideInputs<BLACK> black_inputs{
        engine,
        black,
        white,
        files.black,
        files.white,
        BLACK_PAWN_SQUARE_VALUES,
        BLACK_PAWN_SQUARE_VALUES
            .start[stage_index(pawn_stage(stage.non_pawn, stage.black_development))],
        stage.non_pawn};
    pawn_count = 0;
    return side_pawns_value(white_inputs, pawn_count) - side_pawns_value(black_inputs, pawn_count);
}

}  // namespace torvex
