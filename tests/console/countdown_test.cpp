#include "console/countdown.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/command_loop.hpp"
#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex::testing {
namespace {

TEST(Countdown, TimesAreSaidInWordsNeverAsATimeOfDay) {
    const struct {
        double seconds;
        const char* words;
    } cases[] = {
        {277.9, "4 minutes, 37 seconds"},
        {300, "5 minutes, 0 seconds"},
        {42.5, "42 seconds"},
        {0.7, "0 seconds"},
        {-3, "0 seconds"},
        {3605, "1 hour, 0 minutes, 5 seconds"},
        {61, "1 minute, 1 second"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(time_in_words(c.seconds), c.words) << c.seconds;
    }
}

TEST(Countdown, AMoveIsChargedAndGetsTheIncrementOnlyInTime) {
    ScriptedConsole scripted;
    Console& console = scripted.console();
    GameState state = position_from_fen(START_FEN);
    state.time_control = {1, 5, {}};
    reset_session(state);
    scripted.set_time(1000);
    start_clock(state, console);
    scripted.set_time(1020);
    EXPECT_DOUBLE_EQ(seconds_left(state, console, WHITE), 40);
    EXPECT_DOUBLE_EQ(seconds_left(state, console, BLACK), 60);
    state.side_to_move = BLACK;  // white has moved
    EXPECT_TRUE(charge_move(state, console));
    EXPECT_DOUBLE_EQ(seconds_left(state, console, WHITE), 45);
    scripted.set_time(1090);  // black's clock ran from 1020
    EXPECT_LT(seconds_left(state, console, BLACK), 0);
    state.side_to_move = WHITE;
    EXPECT_FALSE(charge_move(state, console));
    EXPECT_DOUBLE_EQ(seconds_left(state, console, BLACK), -10);
}

// Each prompt comes 100 seconds after the one before, so the side to move has run out of time
// at the second one.
TEST(Countdown, AFlagThatFallsAtThePromptEndsTheGame) {
    const struct {
        const char* fen;
        const char* announcement;
        const char* result;
    } cases[] = {
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", " White's time is up, but Black cannot mate: draw",
         "1/2-1/2"},
        {"4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1", " White's time is up: Black wins", "0-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        TemporaryDirectory directory;
        directory.write_file("torvex.ini", "Y\r\nN\r\nN\r\n2\r\n");
        ScriptedConsole scripted;
        for (const char* line : {"MM", "e2e3", "e8d8", "/c", "e3e4", "EN"}) {
            scripted.add_line(line);
        }
        double now = 0;
        int prompt = 0;
        const auto time_passes = [&](GameState&) {
            // Black answers at once; white thinks long before its second move.
            now += ++prompt == 4 ? 100 : 1;
            scripted.set_time(now);
        };
        const PgnOutput output{"games.pgn", "testhost", [] { return std::string("2024.03.09"); }};
        run_console_game(scripted.console(), c.fen, time_passes, output, {}, nullptr,
                         TimeControl{1, 0, {}});
        const std::vector<std::string>& spoken = scripted.spoken();
        EXPECT_NE(std::find(spoken.begin(), spoken.end(), c.announcement), spoken.end());
        EXPECT_NE(std::find(spoken.begin(), spoken.end(), "White: 0 seconds. Black: 59 seconds."),
                  spoken.end());
        const std::string pgn = directory.read_file("games.pgn");
        EXPECT_NE(pgn.find("[Result \"" + std::string(c.result) + "\"]"), std::string::npos);
        EXPECT_NE(pgn.find("[TimeControl \"60\"]"), std::string::npos);
        EXPECT_EQ(pgn.find("e4"), std::string::npos);
    }
}

// The player waits at the prompt: each mark passed gives one warning with its tone, and the flag
// falls while the player still waits.
TEST(Countdown, WarningsComeOnceAtEachMarkWhileThePlayerWaits) {
    TemporaryDirectory directory;
    directory.write_file("torvex.ini", "Y\r\nN\r\nN\r\n2\r\n");
    ScriptedConsole scripted;
    scripted.add_line("MM");
    scripted.wait_before_next_line(35);
    scripted.add_line("/c");
    scripted.wait_before_next_line(20);
    scripted.add_line("/t");
    scripted.wait_before_next_line(10);
    scripted.add_line("EN");
    run_console_game(scripted.console(), "", {}, {}, {}, nullptr, TimeControl{1, 0, {30, 10}});

    std::vector<std::string> warnings;
    for (const std::string& said : scripted.spoken()) {
        if (said.find("left") != std::string::npos ||
            said.find("time is up") != std::string::npos) {
            warnings.push_back(said);
        }
    }
    EXPECT_EQ(warnings,
              (std::vector<std::string>{" White: 30 seconds left", " White: 10 seconds left",
                                        " White's time is up: Black wins"}));
    int warning_tones = 0;
    for (const auto& tone : scripted.tones()) {
        warning_tones += tone.frequency == 1320 ? 1 : 0;
    }
    EXPECT_EQ(warning_tones, 2);
    // The clock counted the waiting (35 seconds, give or take a slice) against white alone.
    EXPECT_TRUE(std::any_of(
        scripted.spoken().begin(), scripted.spoken().end(), [](const std::string& said) {
            return said.starts_with("White: 2") && said.ends_with(
                                                       " seconds, running. Black: 1 minute, 0 "
                                                       "seconds.");
        }));
}

// Three seconds on the clock leave a depth-9 search a tenth of a second: it stops by the clock and
// plays the best move found so far, which is not a key's interruption.
TEST(Countdown, TheComputerStopsByItsClockAndStillPlays) {
    TemporaryDirectory directory;
    directory.write_file("torvex.ini", "Y\r\nN\r\nN\r\n9\r\n");
    ScriptedConsole scripted;
    scripted.add_line("CM");
    int moves_played = 0;
    const auto count = [&](GameState& state) { moves_played = state.half_move_count; };
    run_console_game(scripted.console(), "", count, {}, {}, nullptr, TimeControl{0.05, 0, {}});
    EXPECT_EQ(moves_played, 1);
    EXPECT_EQ(scripted.transcript().find("Computation interrupted"), std::string::npos);
    EXPECT_NE(scripted.transcript().find(" REPLY MOVE: "), std::string::npos);
}

// A flag that falls while the player waits sets its clock line to no time left, where the line
// drawn after the reply still showed the time of then.
TEST(Countdown, TheClockLineOfAFallenFlagShowsNoTimeLeft) {
    TemporaryDirectory directory;
    directory.write_file("torvex.ini", "Y\r\nN\r\nN\r\n2\r\n");
    ScriptedConsole scripted;
    scripted.add_line("e2e4");
    scripted.wait_before_next_line(70);
    scripted.add_line("EN");
    run_console_game(scripted.console(), "", {}, {}, {}, nullptr, TimeControl{1, 0, {}});
    const std::string& text = scripted.transcript();
    const std::size_t flag = text.find("White's time is up");
    ASSERT_NE(flag, std::string::npos) << text;
    EXPECT_NE(text.find("White Time Left:   0 : 0", flag), std::string::npos) << text;
}

}  // namespace
}  // namespace torvex::testing
