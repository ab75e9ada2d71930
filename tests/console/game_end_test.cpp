#include "console/game_end.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/command_loop.hpp"
#include "support/scripted_console.hpp"

namespace torvex::testing {
namespace {

constexpr const char* PGN_NAME = "games.pgn";

class GameEndSession : public ::testing::Test {
  protected:
    // Plays the lines at depth 2 in blind mode; returns the PGN file's text at the end.
    std::string play(const std::vector<std::string>& lines, const std::string& fen = "") {
        directory.write_file("torvex.ini", "Y\r\nN\r\nN\r\n2\r\n");
        for (const std::string& line : lines) {
            scripted.add_line(line);
        }
        const PgnOutput output{PGN_NAME, "testhost", [] { return std::string("2024.03.09"); }};
        run_console_game(scripted.console(), fen, {}, output);
        return directory.read_file(PGN_NAME);
    }
    bool said(const std::string& text) const {
        const std::vector<std::string>& spoken = scripted.spoken();
        return std::find(spoken.begin(), spoken.end(), text) != spoken.end();
    }

    TemporaryDirectory directory;
    ScriptedConsole scripted;
};

TEST_F(GameEndSession, ComputerPlayStopsWhenTheLastMatingMaterialIsTaken) {
    const std::string text = play({"CC", "1"}, "4k3/8/8/8/8/8/3r4/4K3 w - - 0 1");
    EXPECT_TRUE(said(" Draw: neither side can mate"));
    EXPECT_NE(text.find("[Result \"1/2-1/2\"]"), std::string::npos);
    EXPECT_NE(text.find("1. Kxd2 1/2-1/2"), std::string::npos);
    // The draw ended the play at once, not a key after the pause.
    EXPECT_FALSE(said(" Computation interrupted!"));
}

TEST_F(GameEndSession, RepetitionRefusesMovesUntilOneIsTakenBack) {
    const std::string text = play({"MM", "g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1",
                                   "f6g8", "e2e4", "/t", "TB", "f6h5", "EN"});
    EXPECT_TRUE(said(" Draw by threefold repetition"));
    EXPECT_TRUE(said(" The game is over: TB takes the last move back, NG starts a new game"));
    EXPECT_TRUE(said("White to move, move 5. Draw by threefold repetition."));
    // Written at the draw, and again with the move played after the take-back.
    EXPECT_NE(text.find("4. Ng1 Ng8 1/2-1/2"), std::string::npos);
    EXPECT_NE(text.find("4. Ng1 Nh5 *"), std::string::npos);
}

}  // namespace
}  // namespace torvex::testing
