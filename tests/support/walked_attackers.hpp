// The pieces that attack a square, walked out square by square on files and ranks, apart from
// the board's own tables: the reference for the attack questions' tests.
#pragma once

#include <cstdint>

#include "board/position.hpp"

namespace torvex::testing::walked {

struct Step {
    int file;
    int rank;
};

constexpr Step KNIGHT_STEPS[] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                 {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr Step DIAGONAL_STEPS[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr Step STRAIGHT_STEPS[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

inline bool on_board(int file, int rank) {
    return file >= 1 && file <= 8 && rank >= 1 && rank <= 8;
}

inline uint64_t bit_of(int file, int rank) {
    return uint64_t{1} << ((rank - 1) * 8 + file - 1);
}

// The squares of side's attackers as a set, bit (rank - 1) * 8 + file - 1.
class Attackers {
  public:
    Attackers(const Position& state, int side) : state_(state), side_(side) {}

    uint64_t of(int square) {
        found_ = 0;
        const int file = square_file(square);
        const int rank = square_rank(square);
        // A pawn strikes from one rank behind, a file to either side.
        add_if(file - 1, rank - side_, PAWN);
        add_if(file + 1, rank - side_, PAWN);
        for (const Step step : KNIGHT_STEPS) {
            add_if(file + step.file, rank + step.rank, KNIGHT);
        }
        for (const Step step : DIAGONAL_STEPS) {
            add_if(file + step.file, rank + step.rank, KING);
            add_first_on_line(file, rank, step, BISHOP);
        }
        for (const Step step : STRAIGHT_STEPS) {
            add_if(file + step.file, rank + step.rank, KING);
            add_first_on_line(file, rank, step, ROOK);
        }
        return found_;
    }

  private:
    int code_at(int file, int rank) const { return state_.board[make_square(file, rank)]; }

    void add_if(int file, int rank, int kind) {
        if (on_board(file, rank) && code_at(file, rank) == side_ * kind) {
            found_ |= bit_of(file, rank);
        }
    }

    void add_first_on_line(int file, int rank, Step step, int line_mover) {
        int f = file + step.file;
        int r = rank + step.rank;
        while (on_board(f, r) && code_at(f, r) == EMPTY) {
            f += step.file;
            r += step.rank;
        }
        add_if(f, r, line_mover);
        add_if(f, r, QUEEN);
    }

    const Position& state_;
    int side_;
    uint64_t found_ = 0;
};

}  // namespace torvex::testing::walked
