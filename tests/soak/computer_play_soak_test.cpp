// The computer playing both sides from every kind of start: the state stays consistent after
// every move, and no position it reaches overfills the move list.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "board/starting_positions.hpp"
#include "board/state_check.hpp"
#include "console/computer_move.hpp"
#include "console/game_record.hpp"
#include "support/scripted_console.hpp"

namespace torvex {
namespace {

using testing::ScriptedConsole;

struct Start {
    std::string name;
    int position_number;
    bool shufflix;
    // Read only when shufflix is set; otherwise left all false.
    std::array<bool, 8> advanced_pawns;
};

// Found by gtest through the argument's namespace, so that a failure shows the start's name and
// not its bytes.
void PrintTo(const Start& start, std::ostream* out) {
    *out << start.name;
}

// The order matters: SomeStarts below picks its entries by index, so an entry put in earlier
// changes which starts it plays.
std::vector<Start> all_starts() {
    std::vector<Start> starts;
    for (int position = 0; position < STARTING_POSITION_COUNT; ++position) {
        starts.push_back({"Board" + std::to_string(position), position, false, {}});
    }
    starts.push_back({"ShufflixAllAdvanced", 0, true, {1, 1, 1, 1, 1, 1, 1, 1}});
    starts.push_back({"ShufflixAlternate", 0, true, {1, 0, 1, 0, 1, 0, 1, 0}});
    starts.push_back({"ShufflixWings", 0, true, {1, 1, 0, 0, 0, 0, 1, 1}});
    starts.push_back({"ShufflixCentre", 0, true, {0, 0, 1, 1, 1, 1, 0, 0}});
    return starts;
}

// A fresh generation of the moves of the position the game has reached, on a copy, so that the
// game itself is left as computer_move left it.
void expect_moves_fit(const GameState& state) {
    auto copy = std::make_unique<GameState>(state);
    rebase_root(*copy);
    ASSERT_NO_THROW(generate_moves(*copy, 1));
    EXPECT_LE(copy->move_count, MOVE_LIST_CAPACITY);
}

// An assertion that fails here returns from play_out and so ends the game at the first bad state.
void play_out(const Start& start, int depth, int half_moves) {
    ScriptedConsole console;
    GameRecord record(console.console());
    auto state = std::make_unique<GameState>();
    new_game(*state, start.position_number);
    if (start.shufflix) {
        // Comes after new_game, as the pawns are placed on the position it has set up.
        place_shufflix_pawns(*state, start.advanced_pawns);
    }
    state->search_depth = depth;
    // Checked before any move, so that a faulty start is not blamed on the first move.
    ASSERT_EQ(check_state(*state), "");

    for (int played = 0; played < half_moves && !state->game_finished; ++played) {
        // Each call must add exactly one half-move. The comparison is skipped once the game is
        // finished, since the call that ends it need not have played a move.
        const int half_moves_before = state->half_move_count;
        ASSERT_NO_THROW(computer_move(*state, console.console(), record));
        ASSERT_EQ(check_state(*state), "") << "after half-move " << played + 1;
        if (!state->game_finished) {
            ASSERT_EQ(state->half_move_count, half_moves_before + 1)
                << "no move played and the game not over, after half-move " << played;
            // A failed assertion inside this helper leaves only the helper; the test is marked as
            // failed but play goes on.
            expect_moves_fit(*state);
        }
    }
}

class ComputerPlay : public ::testing::TestWithParam<Start> {};

TEST_P(ComputerPlay, StateStaysConsistentAtDepthTwo) {
    // At most 60 half-moves, fewer if the game finishes first.
    play_out(GetParam(), 2, 60);
}

// The long run, for `make soak`: TORVEX_SOAK=1 enables it.
class Soak : public ::testing::TestWithParam<Start> {};

TEST_P(Soak, ComputerAgainstComputerAtDepthThree) {
    const char* enabled = std::getenv("TORVEX_SOAK");
    if (enabled == nullptr || std::string(enabled) != "1") {
        GTEST_SKIP() << "set TORVEX_SOAK=1 to run the soak test";
    }
    play_out(GetParam(), 3, 300);
}

// gtest accepts only letters, digits and underscores here and wants each name once in a suite,
// which binds the names in all_starts.
std::string start_name(const ::testing::TestParamInfo<Start>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(SomeStarts, ComputerPlay,
                         ::testing::Values(all_starts()[0], all_starts()[1], all_starts()[5],
                                           all_starts()[7], all_starts()[8]),
                         start_name);
INSTANTIATE_TEST_SUITE_P(AllStarts, Soak, ::testing::ValuesIn(all_starts()), start_name);

}  // namespace
}  // namespace torvex
