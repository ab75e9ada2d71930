// The clocks of the computer move when the computer-computer pause was cut short by a key: the
// pause is taken off the opponent's interval, which must not wrap round to most of a day.
#include <gtest/gtest.h>

#include "console/computer_move.hpp"
#include "console/game_record.hpp"
#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex {
namespace {

TEST(ClockCharge, PauseCutShortChargesNothingInsteadOfADay) {
    testing::ScriptedConsole console;
    GameRecord record(console.console());
    GameState state = testing::new_game_state();
    state.search_depth = 1;
    console.set_time(36000);
    computer_move(state, console.console(), record);
    ASSERT_EQ(state.half_move_count, 1);

    // Computer-computer play with a 5 second pause that a key ended after 2 seconds; the next
    // computer move (CM) follows at once.
    state.pause_seconds = 5;
    console.set_time(36002);
    computer_move(state, console.console(), record);
    EXPECT_EQ(state.white_time_total, 0);
    EXPECT_EQ(state.black_time_total, 0);
}

TEST(ClockCharge, IntervalAcrossMidnightIsCharged) {
    testing::ScriptedConsole console;
    GameRecord record(console.console());
    GameState state = testing::new_game_state();
    state.search_depth = 1;
    console.set_time(86390);
    computer_move(state, console.console(), record);
    console.set_time(10);  // 20 seconds later, after midnight
    computer_move(state, console.console(), record);
    EXPECT_EQ(state.white_time_total, 20);
}

}  // namespace
}  // namespace torvex
