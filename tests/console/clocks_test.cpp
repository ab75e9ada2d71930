#include "console/clocks.hpp"

#include <gtest/gtest.h>

#include "support/scripted_console.hpp"

namespace torvex::testing {
namespace {

TEST(Clocks, DurationInWords) {
    const struct {
        int32_t seconds;
        const char* words;
    } cases[] = {
        {0, "0 seconds"},
        {1, "1 second"},
        {59, "59 seconds"},
        {60, "1 minute, 0 seconds"},
        {61, "1 minute, 1 second"},
        {3599, "59 minutes, 59 seconds"},
        {3600, "1 hour, 0 minutes, 0 seconds"},
        {3661, "1 hour, 1 minute, 1 second"},
        {7325, "2 hours, 2 minutes, 5 seconds"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(duration(c.seconds), c.words) << c.seconds;
    }
}

// Readings start again at midnight (86400 s a day); a small step back is a pause cut short.
TEST(Clocks, IntervalAcrossMidnight) {
    const struct {
        int32_t start;
        int32_t stop;
        int32_t seconds;
    } cases[] = {
        {100, 142, 42},
        {86390, 5, 15},
        {86399, 0, 1},
        // Half a day back or less is a pause; more is the night.
        {500, 498, 0},
        {50000, 6800, 0},
        {50000, 6799, 43199},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(interval(c.start, c.stop), c.seconds) << c.start << " to " << c.stop;
    }
}

TEST(Clocks, TheSideThatHasJustMovedIsCharged) {
    GameState state;
    state.side_to_move = BLACK;  // white has moved
    charge_mover(state, 7);
    state.side_to_move = WHITE;
    charge_mover(state, 3);
    EXPECT_EQ(state.white_time_total, 7);
    EXPECT_EQ(state.black_time_total, 3);
}

TEST(Clocks, UnchargedSecondsOnlyWhileAClockRuns) {
    ScriptedConsole scripted;
    GameState state;
    scripted.set_time(1000);
    EXPECT_EQ(uncharged_seconds(state, scripted.console()), 0);
    state.clock_start_mark = 990;
    EXPECT_EQ(uncharged_seconds(state, scripted.console()), 10);
}

}  // namespace
}  // namespace torvex::testing
