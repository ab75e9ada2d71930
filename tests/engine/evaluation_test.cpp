#include "engine/evaluation.hpp"

#include <gtest/gtest.h>

#include <string>

#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "support/positions.hpp"

namespace torvex {
namespace {

using testing::new_game_state;
using testing::position_from_fen;

// Finds the root record from-to and makes it.
void make_root_move(GameState& state, int from, int to) {
    generate_moves(state, 1);
    for (int k = state.ply_list_start[0]; k < state.ply_list_start[1]; ++k) {
        if (state.move_list[k].from == from && state.move_list[k].to == to) {
            make_move(state, k);
            return;
        }
    }
    FAIL() << "no move " << from << "-" << to;
}

TEST(Evaluation, StartingPositionFavoursTheSideToMove) {
    GameState state = new_game_state();
    state.in_check = 1;
    EXPECT_EQ(evaluate(state), 81);
    EXPECT_EQ(state.in_check, 0);
    EXPECT_EQ(state.pawn_count, 16);

    state.side_to_move = BLACK;
    EXPECT_EQ(evaluate(state), -81);
}

TEST(Evaluation, DoubleStepCountsItsTouchedSquaresOnlyThroughDevelopment) {
    GameState state = new_game_state();
    make_root_move(state, 35, 55);
    ASSERT_EQ(state.touch_count[35], 1);
    ASSERT_EQ(state.touch_count[55], 1);
    EXPECT_EQ(evaluate(state), -106);
}

struct FenCase {
    const char* fen;
    int expected;
};

class EvaluationOfPosition : public ::testing::TestWithParam<FenCase> {};

TEST_P(EvaluationOfPosition, Scores) {
    GameState state = position_from_fen(GetParam().fen);
    EXPECT_EQ(evaluate(state), GetParam().expected) << GetParam().fen;
}

INSTANTIATE_TEST_SUITE_P(
    DrawsAndEndings, EvaluationOfPosition,
    ::testing::Values(
        // Kings alone, a single minor piece, two knights, bishop against knight: no one can win.
        FenCase{"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0}, FenCase{"4k3/8/8/8/8/8/8/4K3 b - - 0 1", 0},
        FenCase{"4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", 0},
        FenCase{"4k3/8/8/8/8/8/8/2B1K3 b - - 0 1", 0},
        FenCase{"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", 0},
        FenCase{"1n2k3/8/8/8/8/8/8/2B1K3 w - - 0 1", 0},
        // Knight and bishop: T = 645 with a whole piece ahead is no draw.
        FenCase{"4k3/8/8/8/8/8/8/1NB1K3 w - - 0 1", 647},
        // A pawn ending with the kings in opposition: the side to move has lost it.
        FenCase{"8/p7/4k3/8/4K3/8/P7/8 w - - 0 1", -28},
        FenCase{"8/p7/4k3/8/4K3/8/P7/8 b - - 0 1", -32}));

// Positions that look alike for both colours but are not scored alike, and terms that must
// add up independently of each other.
INSTANTIATE_TEST_SUITE_P(
    PieceTerms, EvaluationOfPosition,
    ::testing::Values(
        // A white knight gets half the centre value, a black one the whole.
        FenCase{"4k3/7p/8/3n4/3N4/8/7P/4K3 w - - 0 1", -12},
        FenCase{"4k3/7p/8/3n4/3N4/8/7P/4K3 b - - 0 1", 12},
        // A bishop in front of its own centre pawn: 30 against white, 35 against black.
        FenCase{"4k3/3p4/3b4/8/8/3B4/3P4/4K3 w - - 0 1", 5},
        // Two rooks on the seventh with the king on its back rank.
        FenCase{"3qk3/R6R/8/8/8/8/8/3QK3 w - - 0 1", 1035},
        // A rook on the c-file counts for the seventh rank and for its file.
        FenCase{"3qk3/2R4R/8/8/8/8/8/3QK3 w - - 0 1", 1046},
        FenCase{"3qk3/8/8/8/8/8/2r4r/3QK3 b - - 0 1", 1046},
        // A passed pawn in a pawn ending, either colour.
        FenCase{"8/8/8/3P4/8/8/8/K6k w - - 0 1", 268},
        FenCase{"8/8/8/8/3p4/8/8/K6k b - - 0 1", 268}));

TEST(Evaluation, KingCaptureScoresMateAndLeavesTheCountsAlone) {
    GameState state = position_from_fen("4k3/8/8/8/8/8/4R3/4K3 w - - 0 1");
    state.in_check = 1;
    state.pawn_count = 7;
    EXPECT_EQ(evaluate(state), MATE_VALUE);
    EXPECT_EQ(state.in_check, 1);
    EXPECT_EQ(state.pawn_count, 7);

    state.side_to_move = BLACK;
    state.material_balance[0] = -500;
    state.in_check = 0;
    evaluate(state);
    EXPECT_EQ(state.in_check, 1);
}

TEST(Evaluation, AttackingFlagOfTheQueenReachesTheKingOnTheNextEvaluation) {
    GameState state = position_from_fen("8/7Q/8/4k3/8/8/8/K7 w - - 0 1");
    EXPECT_EQ(evaluate(state), 883);
    EXPECT_EQ(state.white_attacking, 1);
    EXPECT_EQ(evaluate(state), 859);
}

}  // namespace
}  // namespace torvex
