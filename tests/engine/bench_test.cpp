#include "engine/bench.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "support/text_lines.hpp"

namespace torvex {
namespace {

using testing::lines_of;

TEST(Bench, ReportsEveryPositionAndTheSameTotalEachRun) {
    std::ostringstream first;
    std::ostringstream second;
    const int64_t total = search_bench_positions(2, first);
    EXPECT_EQ(search_bench_positions(2, second), total);
    const std::vector<std::string> lines = lines_of(first.str());
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0].rfind("Position  1: best Pd2-d4", 0), 0u) << lines[0];
    EXPECT_EQ(second.str(), first.str());
}

// The signature of search and evaluation at a depth that runs in a fraction of a second: any
// change of move generation, ordering, search or evaluation moves a count or a best move. A
// change meant to alter play must update these lines, the depth-8 total in the README (checked
// by `make bench-check`) and say why.
TEST(Bench, SignatureAtDepthFive) {
    const std::vector<std::string> expected = {
        "Position  1: best Pd2-d4   value     59  nodes 31115",
        "Position  2: best Ba4xc6   value     55  nodes 56446",
        "Position  3: best Pc4xd5   value     78  nodes 170568",
        "Position  4: best Pe4-e5   value     84  nodes 196625",
        "Position  5: best Nc3-d5   value     38  nodes 113380",
        "Position  6: best Nb1-c3   value     95  nodes 164243",
        "Position  7: best Bf1-b5   value     -5  nodes 345927",
        "Position  8: best Be2xa6   value     -8  nodes 447517",
        "Position  9: best Rb4xf4   value     37  nodes 29566",
        "Position 10: best Nf3-e5   value     51  nodes 148275",
        "Position 11: best Ke3-d3   value      0  nodes 782",
    };
    std::ostringstream out;
    EXPECT_EQ(search_bench_positions(5, out), 1704444);
    EXPECT_EQ(lines_of(out.str()), expected);
}

}  // namespace
}  // namespace torvex
