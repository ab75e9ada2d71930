#include "console/thinking_display.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/move_generation.hpp"
#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex {
namespace {

using testing::ScriptedConsole;

std::string at_column(int column, const std::string& text) {
    return std::string(column - 1, ' ') + text;
}

void set_best_line(GameState& state, const std::vector<std::pair<int, int>>& moves) {
    state.best_line[0] = {};
    for (std::size_t k = 0; k < moves.size(); ++k) {
        state.best_line[0][k] = {static_cast<int16_t>(moves[k].first),
                                 static_cast<int16_t>(moves[k].second)};
    }
}

// What the display writes over a longer text of its own leaves nothing of that text behind.
TEST(ThinkingDisplay, ShorterValueAndBestLineLeaveNothingOfLongerOnesBehind) {
    GameState state = testing::new_game_state();
    generate_moves(state, 1);  // the first root move is shown as the best
    ScriptedConsole scripted;
    ThinkingDisplay display(scripted.console());

    set_best_line(state, {{35, 55}, {85, 65}, {27, 46}});  // e2-e4 e7-e5 g1-f3
    display.first_move_searched(state, 1, -31999);
    set_best_line(state, {{34, 54}});  // d2-d4
    display.first_move_searched(state, 2, 5);
    EXPECT_EQ(scripted.row(16), at_column(47, " Value =  5"));
    EXPECT_EQ(scripted.row(1), at_column(50, "d2-d4"));
    EXPECT_EQ(scripted.row(2), "");
    EXPECT_EQ(scripted.row(3), "");

    set_best_line(state, {{35, 55}, {85, 65}});
    display.new_best_line(state, 2, 20);
    EXPECT_EQ(scripted.row(2), at_column(50, "e7-e5"));
    set_best_line(state, {{27, 46}});
    display.new_best_line(state, 2, 30);
    EXPECT_EQ(scripted.row(1), at_column(50, "g1-f3"));
    EXPECT_EQ(scripted.row(2), "");
    // The cursor stays behind the last entry, where the move played is written at the end.
    EXPECT_EQ(scripted.console().cursor_row(), 1);
    EXPECT_EQ(scripted.console().cursor_column(), 56);
}

}  // namespace
}  // namespace torvex
