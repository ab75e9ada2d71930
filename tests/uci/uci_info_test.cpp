#include "uci/uci_info.hpp"

#include <gtest/gtest.h>

#include "engine/engine_state.hpp"

namespace torvex::testing {
namespace {

// A side that mates at ply p scores MATE_VALUE - 1 - p, one mated at ply p scores p - 31999;
// the protocol counts the moves of the side to move, the mating one included.
TEST(UciInfo, ScoresNameMatesAtEveryDistanceInMoves) {
    struct Case {
        int value;
        const char* text;
    };
    const Case cases[] = {
        {MATE_VALUE - 1 - 1, "mate 1"},
        {MATE_VALUE - 1 - 3, "mate 2"},
        {MATE_VALUE - 1 - 11, "mate 6"},
        {MATE_VALUE - 1 - 15, "mate 8"},
        {MATE_VALUE - 1 - 19, "mate 10"},
        {2 - (MATE_VALUE - 1), "mate -1"},
        {10 - (MATE_VALUE - 1), "mate -5"},
        {16 - (MATE_VALUE - 1), "mate -8"},
        {18 - (MATE_VALUE - 1), "mate -9"},
        {0, "cp 0"},
        {-250, "cp -250"},
        {9000, "cp 9000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(score_text(c.value), c.text) << c.value;
    }
}

TEST(UciInfo, NodesPerSecondComeFromTheRealTime) {
    EXPECT_EQ(counts_text(5000, 500), "nodes 5000 nps 10000000 time 0");
    EXPECT_EQ(counts_text(3, 0), "nodes 3 nps 3000000 time 0");
    EXPECT_EQ(counts_text(2000000, 2000000), "nodes 2000000 nps 1000000 time 2000");
}

}  // namespace
}  // namespace torvex::testing
