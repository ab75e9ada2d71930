#include "board/mating_material.hpp"

#include <gtest/gtest.h>

#include "support/positions.hpp"

namespace torvex::testing {
namespace {

TEST(MatingMaterial, DeadPositionsAndSidesThatCannotMate) {
    const struct {
        const char* fen;
        bool dead;
        bool white_cannot_mate;
        bool black_cannot_mate;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true, true, true},
        {"4k3/8/8/8/8/8/8/4KN2 w - - 0 1", true, true, true},
        {"4k3/8/8/8/8/8/8/2b1K3 w - - 0 1", true, true, true},
        // Bishops on one colour (c1 and f4 are dark, as is e7): no mate is possible. A side
        // that keeps more than one minor piece is not counted as unable to mate.
        {"4k3/4b3/8/8/5B2/8/8/2B1K3 w - - 0 1", true, false, true},
        // Bishops on both colours, or a knight with a bishop: a mate can still be built.
        {"4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1", false, false, true},
        {"4k3/8/8/8/8/8/8/2B1Kb2 w - - 0 1", false, true, true},
        {"4k3/8/8/8/8/8/8/1n2KB2 w - - 0 1", false, true, true},
        {"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", false, false, true},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false, false, true},
        {"4k3/8/8/8/8/8/8/r3K3 w - - 0 1", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        const GameState state = position_from_fen(c.fen);
        EXPECT_EQ(neither_side_can_mate(state), c.dead);
        EXPECT_EQ(side_cannot_mate(state, WHITE), c.white_cannot_mate);
        EXPECT_EQ(side_cannot_mate(state, BLACK), c.black_cannot_mate);
    }
}

}  // namespace
}  // namespace torvex::testing
