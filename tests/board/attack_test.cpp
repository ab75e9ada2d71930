/*
 * Asks square_attacked about one square and one side in each of a table of small positions, with 1
 * for attacked and 0 for not. Squares are numbered ten to a rank, as 10 * (rank + 1) + file: a1 is
 * 21, e1 is 25 and h8 is 98. The side to move plays no part in the choice of attacker, which
 * by_side names.
 */
#include "board/attack.hpp"

#include <gtest/gtest.h>

#include "support/positions.hpp"

namespace torvex::testing {
namespace {

struct AttackCase {
    const char* name;
    const char* fen;
    int square;
    int by_side;
    int expected;
};

TEST(SquareAttacked, FindsEachKindOfAttackerAndNothingBlocked) {
    // Most attackers come with a near miss. The rook on a1 (21) reaches a8 (91) in steps of 10,
    // but a pawn of either colour on a2 (31) ends the ray. The knight on b1 (22) strikes c3 (43),
    // 21 further on. The white pawn on d2 (34) strikes e3 (45), not d3 (44) or c1 (23), while the
    // black pawn on d5 (64) strikes downwards to c4 (53).
    const AttackCase cases[] = {
        {"king adjacent", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", 35, WHITE, 1},
        {"king adjacent diagonally", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", 36, WHITE, 1},
        {"king two squares away", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", 45, WHITE, 0},
        {"rook through empty squares", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 91, WHITE, 1},
        {"rook through its own piece", "4k3/8/8/8/8/8/P7/R3K3 w - - 0 1", 91, WHITE, 0},
        {"rook through an enemy piece", "4k3/8/8/8/8/8/p7/R3K3 w - - 0 1", 91, WHITE, 0},
        {"rook on a diagonal", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 43, WHITE, 0},
        {"bishop on a diagonal", "4k3/8/8/8/8/8/8/B3K3 w - - 0 1", 98, WHITE, 1},
        {"bishop on a line", "4k3/8/8/8/8/8/8/B3K3 w - - 0 1", 91, WHITE, 0},
        {"queen on a diagonal", "4k3/8/8/8/8/8/8/Q3K3 w - - 0 1", 98, WHITE, 1},
        {"queen on a line", "4k3/8/8/8/8/8/8/Q3K3 w - - 0 1", 91, WHITE, 1},
        {"knight", "4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", 43, WHITE, 1},
        {"knight not along a line", "4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", 32, WHITE, 0},
        {"white pawn diagonally below", "4k3/8/8/8/8/8/3P4/4K3 w - - 0 1", 45, WHITE, 1},
        {"white pawn directly below", "4k3/8/8/8/8/8/3P4/4K3 w - - 0 1", 44, WHITE, 0},
        {"white pawn does not strike backwards", "4k3/8/8/8/8/8/3P4/4K3 w - - 0 1", 23, WHITE, 0},
        {"black pawn diagonally above", "4k3/8/8/3p4/8/8/8/4K3 w - - 0 1", 53, BLACK, 1},
        {"black pawn not for white", "4k3/8/8/3p4/8/8/8/4K3 w - - 0 1", 53, WHITE, 0},
        {"black queen far along a diagonal", "4k3/8/8/8/8/8/8/q3K3 b - - 0 1", 98, BLACK, 1},
        {"black king two squares away", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", 75, BLACK, 0},
    };
    for (const AttackCase& c : cases) {
        const GameState state = position_from_fen(c.fen);
        EXPECT_EQ(square_attacked(state, c.square, c.by_side), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace torvex::testing
