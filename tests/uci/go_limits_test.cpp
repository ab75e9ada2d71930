#include "uci/go_limits.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/position.hpp"
#include "engine/root_search.hpp"
#include "uci/uci_words.hpp"

namespace torvex::testing {
namespace {

GoLimits limits_of(const std::string& go, std::vector<std::string>* complaints = nullptr) {
    std::vector<std::string> ignored;
    return read_go_limits(split_words(go), complaints != nullptr ? *complaints : ignored);
}

TEST(GoLimits, ReadsEveryLimitAndFallsBackToInfinite) {
    const GoLimits clock =
        limits_of("wtime 9000 btime 8000 winc 100 binc 90 movestogo 12 depth 99 nodes 500");
    EXPECT_EQ(clock.white_time, 9000);
    EXPECT_EQ(clock.black_time, 8000);
    EXPECT_EQ(clock.white_increment, 100);
    EXPECT_EQ(clock.black_increment, 90);
    EXPECT_EQ(clock.moves_to_go, 12);
    EXPECT_EQ(clock.depth, DEEPEST_ITERATION);  // deeper than the ply stacks allow
    EXPECT_EQ(clock.nodes, 500);
    EXPECT_FALSE(clock.infinite);

    EXPECT_TRUE(limits_of("").infinite);
    EXPECT_TRUE(limits_of("infinite").infinite);
    std::vector<std::string> complaints;
    EXPECT_TRUE(limits_of("ponder depth", &complaints).infinite);
    EXPECT_EQ(complaints, (std::vector<std::string>{"go: 'ponder' is not supported and is ignored",
                                                    "go: 'depth' needs a whole number"}));
}

TEST(GoLimits, BudgetNeverSpendsMoreThanAQuarterOfTheClock) {
    // Every clock reading of a 10 s + 0.1 s and a 1 min + 0.6 s game, down to a few milliseconds.
    for (const int64_t increment : {int64_t{100}, int64_t{600}}) {
        for (int64_t left = 60000; left >= 1; left = left * 9 / 10) {
            const GoLimits limits = limits_of("wtime " + std::to_string(left) + " btime 1 winc " +
                                              std::to_string(increment));
            const TimeBudget budget = time_budget(limits, WHITE);
            EXPECT_GT(budget.hard, 0) << left;
            EXPECT_LE(budget.soft, budget.hard) << left;
            if (left >= 400) {
                EXPECT_LE(budget.hard, left / 4) << left;
            }
        }
    }
}

TEST(GoLimits, BudgetFollowsTheSideToMoveAndTheMoveTime) {
    const GoLimits clock = limits_of("wtime 300000 btime 3000");
    EXPECT_GT(time_budget(clock, WHITE).soft, time_budget(clock, BLACK).soft);
    const TimeBudget fixed = time_budget(limits_of("movetime 1000"), BLACK);
    EXPECT_EQ(fixed.soft, fixed.hard);
    EXPECT_LT(fixed.hard, 1000);
    EXPECT_EQ(time_budget(limits_of("depth 5"), WHITE).hard, 0);
    EXPECT_EQ(time_budget(limits_of("infinite wtime 1000"), WHITE).hard, 0);
}

}  // namespace
}  // namespace torvex::testing
