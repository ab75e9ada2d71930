/*
 * Compares the number of legal moves with known counts, then checks that asking for them leaves
 * the whole GameState equal to a copy taken beforehand.
 */
#include "board/legal_moves.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "support/positions.hpp"

namespace torvex::testing {
namespace {

TEST(LegalMoves, CountsOfKnownPositions) {
    // The last two rows both expect an empty list, for different reasons: in the first White is
    // checkmated, in the second Black is stalemated. legal_moves alone does not tell the two
    // apart.
    const struct {
        const char* fen;
        std::size_t count;
    } cases[] = {
        {START_FEN, 20},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 48},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 14},
        // The knight is pinned: only the king's four steps are left.
        {"4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", 4},
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", 0},
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 0},
    };
    for (const auto& c : cases) {
        const auto position = std::make_unique<GameState>(position_from_fen(c.fen));
        EXPECT_EQ(legal_moves(*position).size(), c.count) << c.fen;
    }
}

TEST(LegalMoves, LeaveThePositionAndItsMoveListAsTheyWere) {
    const auto position = std::make_unique<GameState>(
        position_from_fen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"));
    const auto before = std::make_unique<GameState>(*position);
    EXPECT_EQ(legal_moves(*position).size(), 48U);
    EXPECT_EQ(*position, *before);
}

}  // namespace
}  // namespace torvex::testing
