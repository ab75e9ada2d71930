#include "board/perft.hpp"

#include <gtest/gtest.h>

#include "board_test_helpers.hpp"
#include "support/positions.hpp"

namespace torvex::testing {
namespace {

// Counts from the usual reference positions: castling, en passant, promotions and pins in depth.
TEST(Perft, ReferencePositions) {
    struct PerftCase {
        const char* fen;
        int depth;
        uint64_t nodes;
    };
    const PerftCase cases[] = {
        {START_FEN, 5, 4865609},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4, 4085603},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2103487},
        // Taking en passant here would open the diagonal from the bishop to the white king.
        {"7k/5b2/8/3pP3/8/1K6/8/8 w - d6 0 1", 4, 5327},
    };
    for (const PerftCase& c : cases) {
        GameState state = position_from_fen(c.fen);
        const RestoredState before = restored_part(state);
        EXPECT_EQ(perft(state, c.depth), c.nodes) << c.fen;
        EXPECT_EQ(restored_part(state), before) << c.fen;
    }
}

TEST(Perft, DepthZeroIsOneNode) {
    GameState state = new_game_state();
    EXPECT_EQ(perft(state, 0), 1u);
}

TEST(Perft, TooDeepForThePlyStackIsRefused) {
    GameState state = new_game_state();
    EXPECT_THROW(perft(state, PLY_STACK_SIZE), std::out_of_range);
}

TEST(PerftDivide, LegalRootMovesSortedByText) {
    GameState state = position_from_fen("4k3/8/8/8/8/8/3r4/R3K3 w Q - 0 1");
    const auto counts = perft_divide(state, 1);
    // The king may not step onto the rook's file or rank, but it may take the unguarded rook.
    const std::vector<std::pair<std::string, uint64_t>> expected{
        {"a1a2", 1}, {"a1a3", 1}, {"a1a4", 1}, {"a1a5", 1}, {"a1a6", 1}, {"a1a7", 1},
        {"a1a8", 1}, {"a1b1", 1}, {"a1c1", 1}, {"a1d1", 1}, {"e1d2", 1}, {"e1f1", 1}};
    EXPECT_EQ(counts, expected);

    GameState start = new_game_state();
    const auto start_counts = perft_divide(start, 3);
    ASSERT_EQ(start_counts.size(), 20u);
    EXPECT_EQ(start_counts.front(), (std::pair<std::string, uint64_t>{"a2a3", 380}));
    EXPECT_EQ(start_counts.back(), (std::pair<std::string, uint64_t>{"h2h4", 420}));
    uint64_t total = 0;
    for (const auto& entry : start_counts) {
        total += entry.second;
    }
    EXPECT_EQ(total, 8902u);
}

}  // namespace
}  // namespace torvex::testing
