#include "board/square_attackers.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/positions.hpp"
#include "support/random_games.hpp"

namespace torvex::testing {
namespace {

struct Step {
    int file;
    int rank;
};

constexpr Step KNIGHT_STEPS[] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                 {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr Step DIAGONAL_STEPS[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr Step STRAIGHT_STEPS[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

bool on_board(int file, int rank) {
    return file >= 1 && file <= 8 && rank >= 1 && rank <= 8;
}

uint64_t bit_of(int file, int rank) {
    return uint64_t{1} << ((rank - 1) * 8 + file - 1);
}

// The rules walked out square by square on files and ranks, apart from the board's own tables.
class WalkedAttackers {
  public:
    WalkedAttackers(const Position& state, int side) : state_(state), side_(side) {}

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

TEST(SquareAttackers, MatchTheRulesWalkedOutAtEveryPositionOfRandomGames) {
    int positions = 0;
    visit_random_games(32, 3, [&](const GameState& state, const PgnGame&) {
        ++positions;
        for (const int side : {WHITE, BLACK}) {
            WalkedAttackers walked(state, side);
            for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
                if (is_playing_square(square)) {
                    ASSERT_EQ(attackers_of(state, square, side), walked.of(square))
                        << "square " << square << " side " << side;
                }
            }
        }
    });
    EXPECT_GT(positions, 2000);
}

// A pinned piece still attacks, a piece behind another on its line does not, and a pawn attacks
// only forward along its diagonals, whatever stands on the square.
TEST(SquareAttackers, PinnedPiecesCountAndHiddenOnesDoNot) {
    const GameState state = position_from_fen("4k3/8/8/1q6/8/3N4/4P3/R3K1R1 w - - 0 1");
    // The knight d3 is pinned by the queen b5; the rook g1 stands behind the king on rank 1.
    EXPECT_EQ(attackers_of(state, make_square(2, 4), WHITE), bit_of(4, 3));
    EXPECT_EQ(attackers_of(state, make_square(4, 1), WHITE), bit_of(1, 1) | bit_of(5, 1));
    EXPECT_EQ(attackers_of(state, make_square(5, 3), WHITE), 0u);
    EXPECT_EQ(attackers_of(state, make_square(4, 3), WHITE), bit_of(5, 2));
}

}  // namespace
}  // namespace torvex::testing
