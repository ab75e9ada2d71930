#include "board/san_notation.hpp"

#include <gtest/gtest.h>

#include "board_test_helpers.hpp"
#include "support/positions.hpp"

namespace torvex::testing {
namespace {

struct SanCase {
    const char* fen;
    const char* move;  // from-to form
    const char* san;
};

const SanCase SAN_CASES[] = {
    {START_FEN, "e2e4", "e4"},
    {START_FEN, "g1f3", "Nf3"},
    // Two knights reach d2: the file tells them apart.
    {"7k/8/8/8/8/8/8/1N3N1K w - - 0 1", "b1d2", "Nbd2"},
    // Two rooks on the a-file reach a3: the rank does.
    {"7k/8/8/R7/8/8/8/R6K w - - 0 1", "a1a3", "R1a3"},
    // Queens share the file with one rival and the rank with another: both are needed (and the
    // long diagonal gives check).
    {"7k/8/8/8/8/Q7/8/Q1Q4K w - - 0 1", "a1b2", "Qa1b2+"},
    // The knight on e2 is pinned to its king, so it is no rival for d4.
    {"4r2k/8/8/8/8/8/2N1N3/4K3 w - - 0 1", "c2d4", "Nd4"},
    {"4k3/8/8/4p3/8/5N2/8/4K3 w - - 0 1", "f3e5", "Nxe5"},
    {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "exd5"},
    {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", "e1d2", "Kxd2"},
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
    {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", "e4d3", "exd3"},
    {"7k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8q", "e8=Q+"},
    {"7k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8n", "e8=N"},
    {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7d8n", "exd8=N"},
    {"4k3/8/8/8/8/8/p7/1N2K3 b - - 0 1", "a2b1q", "axb1=Q+"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "O-O-O"},
    {"3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1", "O-O-O+"},
    {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "Ra8+"},
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", "Ra8#"},
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a7", "Ra7"},
};

TEST(SanNotation, TableOfMoves) {
    for (const SanCase& c : SAN_CASES) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.move);
        GameState state = position_from_fen(c.fen);
        const int index = find_move(state, c.move);
        ASSERT_GE(index, 0);
        const Board board_before = state.board;
        EXPECT_EQ(san_notation(state, state.move_list[index]), c.san);
        EXPECT_EQ(state.board, board_before);
        EXPECT_EQ(state.ply, 0);
    }
}

}  // namespace
}  // namespace torvex::testing
