#include "board/square_attackers.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/positions.hpp"
#include "support/random_games.hpp"
#include "support/walked_attackers.hpp"

namespace torvex::testing {
namespace {

TEST(SquareAttackers, MatchTheRulesWalkedOutAtEveryPositionOfRandomGames) {
    int positions = 0;
    visit_random_games(32, 3, [&](const GameState& state, const PgnGame&) {
        ++positions;
        for (const int side : {WHITE, BLACK}) {
            walked::Attackers walked(state, side);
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
    EXPECT_EQ(attackers_of(state, make_square(2, 4), WHITE), walked::bit_of(4, 3));
    EXPECT_EQ(attackers_of(state, make_square(4, 1), WHITE),
              walked::bit_of(1, 1) | walked::bit_of(5, 1));
    EXPECT_EQ(attackers_of(state, make_square(5, 3), WHITE), 0u);
    EXPECT_EQ(attackers_of(state, make_square(4, 3), WHITE), walked::bit_of(5, 2));
}

}  // namespace
}  // namespace torvex::testing
