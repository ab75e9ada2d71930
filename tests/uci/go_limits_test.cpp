#include "uci/go_limits.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/position.hpp"
#include "engine/root_search.hpp"
#include "uci/uci_words.hpp"

namespace torvex::testing {
namespace {

GoLimits limits_of(const std::string& go, std::vector<std::string>* complaints = nullptr,
                   int side_to_move = WHITE) {
    // Takes the complaints of callers that pass no list of their own.
    std::vector<std::string> ignored;
    return read_go_limits(split_words(go), side_to_move,
                          complaints != nullptr ? *complaints : ignored);
}

TEST(GoLimits, ReadsEveryLimitAndFallsBackToInfinite) {
    const GoLimits clock =
        limits_of("wtime 9000 btime 8000 winc 100 binc 90 movestogo 12 depth 9 nodes 500");
    EXPECT_EQ(clock.white_time, 9000);
    EXPECT_EQ(clock.black_time, 8000);
    EXPECT_EQ(clock.white_increment, 100);
    EXPECT_EQ(clock.black_increment, 90);
    EXPECT_EQ(clock.moves_to_go, 12);
    EXPECT_EQ(clock.depth, 9);
    EXPECT_EQ(clock.nodes, 500);
    EXPECT_FALSE(clock.infinite);

    EXPECT_TRUE(limits_of("").infinite);
    EXPECT_TRUE(limits_of("infinite").infinite);
    std::vector<std::string> complaints;
    const GoLimits ponder = limits_of("ponder winc x", &complaints);
    EXPECT_TRUE(ponder.infinite);
    EXPECT_TRUE(ponder.ponder);
    EXPECT_EQ(complaints,
              (std::vector<std::string>{"go: 'winc' needs a whole number of 0 or more and is "
                                        "ignored"}));
    complaints.clear();
    limits_of("depth 2 frobnicate", &complaints);
    EXPECT_EQ(complaints,
              (std::vector<std::string>{"go: 'frobnicate' is not supported and is ignored"}));

    // The moves of searchmoves run up to the next word of the command.
    const GoLimits restricted = limits_of("searchmoves e2e4 d2d4 depth 3 mate 2");
    EXPECT_EQ(restricted.search_moves, (std::vector<std::string>{"e2e4", "d2d4"}));
    EXPECT_EQ(restricted.depth, 3);
    EXPECT_EQ(restricted.mate, 2);
    EXPECT_FALSE(restricted.infinite);
}

// A limit that no search can keep becomes the least one that still ends in a move, and says so.
TEST(GoLimits, UnsoundLimitsBecomeTheLeastSoundOne) {
    struct Case {
        const char* go;
        int side_to_move;
        GoLimits expected;
        const char* complaint;
    };
    const auto with = [](auto set) {
        GoLimits limits;
        set(limits);
        return limits;
    };
    const Case cases[] = {
        {"movetime 0", WHITE, with([](GoLimits& l) { l.move_time = 1; }),
         "go: 'movetime' of 0 needs a whole number above 0; 1 ms is searched"},
        {"movetime -1", WHITE, with([](GoLimits& l) { l.move_time = 1; }),
         "go: 'movetime' of -1 needs a whole number above 0; 1 ms is searched"},
        {"nodes 0", WHITE, with([](GoLimits& l) { l.nodes = 1; }),
         "go: 'nodes' of 0 needs a whole number above 0; 1 node is searched"},
        {"nodes -1", BLACK, with([](GoLimits& l) { l.nodes = 1; }),
         "go: 'nodes' of -1 needs a whole number above 0; 1 node is searched"},
        {"depth x", WHITE, with([](GoLimits& l) { l.depth = 1; }),
         "go: 'depth' needs a whole number above 0; depth 1 is searched"},
        {"depth", WHITE, with([](GoLimits& l) { l.depth = 1; }),
         "go: 'depth' needs a whole number above 0; depth 1 is searched"},
        {"depth -2", WHITE, with([](GoLimits& l) { l.depth = 1; }),
         "go: 'depth' of -2 needs a whole number above 0; depth 1 is searched"},
        {"depth 16", WHITE, with([](GoLimits& l) { l.depth = DEEPEST_ITERATION; }),
         "go: 'depth' of 16 is beyond the deepest (15), which is searched"},
        // Beyond the range of the number: the largest sound value, not the smallest.
        {"movetime 99999999999999999999", WHITE,
         with([](GoLimits& l) { l.move_time = 1'000'000'000'000; }),
         "go: 'movetime' of 99999999999999999999 is beyond the largest (1000000000000), which is "
         "taken"},
        {"nodes 99999999999999999999", WHITE,
         with([](GoLimits& l) { l.nodes = std::numeric_limits<int64_t>::max(); }),
         "go: 'nodes' of 99999999999999999999 is beyond the largest (9223372036854775807), which "
         "is taken"},
        {"depth 99999999999999999999", WHITE,
         with([](GoLimits& l) { l.depth = DEEPEST_ITERATION; }),
         "go: 'depth' of 99999999999999999999 is beyond the deepest (15), which is searched"},
        {"movetime -99999999999999999999", WHITE, with([](GoLimits& l) { l.move_time = 1; }),
         "go: 'movetime' of -99999999999999999999 needs a whole number above 0; 1 ms is searched"},
        // A clock that is no number is told once, as what it comes to.
        {"wtime abc btime 5", WHITE, with([](GoLimits& l) {
             l.white_time = 0;
             l.black_time = 5;
         }),
         "go: 'wtime' needs a whole number; the shortest search is made"},
        {"wtime 500 btime abc", WHITE, with([](GoLimits& l) {
             l.white_time = 500;
             l.black_time = 0;
         }),
         "go: 'btime' needs a whole number; that clock counts as run out"},
        {"wtime -1 btime 5000", WHITE, with([](GoLimits& l) {
             l.white_time = 0;
             l.black_time = 5000;
         }),
         "go: 'wtime' of -1 leaves the side to move no time; the shortest search is made"},
        {"btime 0", WHITE, with([](GoLimits& l) {
             l.white_time = 0;
             l.black_time = 0;
         }),
         "go: no wtime for the side to move; the shortest search is made"},
        {"wtime 4000", BLACK, with([](GoLimits& l) {
             l.white_time = 4000;
             l.black_time = 0;
         }),
         "go: no btime for the side to move; the shortest search is made"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> complaints;
        const GoLimits limits = limits_of(c.go, &complaints, c.side_to_move);
        EXPECT_EQ(limits.depth, c.expected.depth) << c.go;
        EXPECT_EQ(limits.nodes, c.expected.nodes) << c.go;
        EXPECT_EQ(limits.move_time, c.expected.move_time) << c.go;
        EXPECT_EQ(limits.white_time, c.expected.white_time) << c.go;
        EXPECT_EQ(limits.black_time, c.expected.black_time) << c.go;
        EXPECT_FALSE(limits.infinite) << c.go;
        EXPECT_EQ(complaints, std::vector<std::string>{c.complaint}) << c.go;
        const bool timed = limits.move_time > 0 || limits.white_time != NO_CLOCK;
        EXPECT_EQ(time_budget(limits, c.side_to_move).hard > 0, timed) << c.go;
    }
}

TEST(GoLimits, BudgetNeverSpendsMoreThanAQuarterOfTheClock) {
    // Every clock reading of a 10 s + 0.1 s and a 1 min + 1 s game, down to nothing.
    for (const int64_t increment : {int64_t{100}, int64_t{1000}}) {
        // Each step keeps nine tenths; below 10 one more is taken off, because integer division
        // alone would reach 0 and stay there. From 9 the readings run 7, 5, 3, 1 and then -1,
        // which ends the loop.
        for (int64_t left = 60000; left >= 0; left = left * 9 / 10 - (left < 10)) {
            const GoLimits limits = limits_of("wtime " + std::to_string(left) + " btime 1 winc " +
                                              std::to_string(increment));
            const TimeBudget budget = time_budget(limits, WHITE);
            EXPECT_GT(budget.hard, 0) << left;
            EXPECT_LE(budget.latest_start, budget.target) << left;
            EXPECT_LE(budget.target, budget.hard) << left;
            if (left >= 400) {
                EXPECT_LE(budget.hard, left / 4) << left;
            }
            // The search stops early enough for the move to arrive within the stated maximum
            // on a loaded machine: 100 ms before it, or halfway to a maximum under 200 ms.
            const int64_t maximum = std::min(left / 4, 2 * (left / 30 + increment * 3 / 4));
            // With 60000 left and an increment of 100 the maximum is min(15000, 2 * (2000 + 75)) =
            // 4150, so hard may be 4050 at most. With 400 left it would be min(100, 176) = 100,
            // and the bound is its half, 50.
            if (maximum >= 10) {
                EXPECT_LE(budget.hard, std::max(maximum - 100, maximum / 2)) << left;
            }
        }
    }
}

// The rule as the README gives it: the target is the time left over the moves to go (30 when
// none are given) plus three quarters of the increment; no iteration starts after 0.4 of it; the
// hard stop is 100 ms before twice the target or a quarter of the time left, whichever is less.
TEST(GoLimits, BudgetFollowsTheTimeRule) {
    const struct {
        const char* go;
        TimeBudget budget;
    } cases[] = {
        {"wtime 30000 btime 1", {1000, 400, 1900}},
        {"wtime 30000 btime 1 winc 1000", {1750, 700, 3400}},
        {"wtime 10000 btime 1 movestogo 10", {1000, 400, 1900}},
        // A quarter of the time left is less than the target.
        {"wtime 4000 btime 1 winc 2000", {900, 360, 900}},
    };
    for (const auto& c : cases) {
        const TimeBudget budget = time_budget(limits_of(c.go), WHITE);
        EXPECT_EQ(budget.target, c.budget.target) << c.go;
        EXPECT_EQ(budget.latest_start, c.budget.latest_start) << c.go;
        EXPECT_EQ(budget.hard, c.budget.hard) << c.go;
    }
}

TEST(GoLimits, BudgetFollowsTheSideToMoveAndTheMoveTime) {
    const GoLimits clock = limits_of("wtime 300000 btime 3000");
    EXPECT_GT(time_budget(clock, WHITE).target, time_budget(clock, BLACK).target);
    const TimeBudget fixed = time_budget(limits_of("movetime 1000"), BLACK);
    EXPECT_EQ(fixed.target, fixed.hard);
    EXPECT_EQ(fixed.latest_start, fixed.hard);
    EXPECT_LT(fixed.hard, 1000);
    // One millisecond must not be cut to 0, since 0 is what a search without a time limit gets, as
    // the next two checks show.
    EXPECT_EQ(time_budget(limits_of("movetime 1"), WHITE).hard, 1);
    EXPECT_EQ(time_budget(limits_of("depth 5"), WHITE).hard, 0);
    // `infinite` wins over a clock given with it.
    EXPECT_EQ(time_budget(limits_of("infinite wtime 1000"), WHITE).hard, 0);
}

}  // namespace
}  // namespace torvex::testing
