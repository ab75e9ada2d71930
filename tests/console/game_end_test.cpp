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

struct Played {
    std::string pgn;  // the PGN file's text at the end
    std::vector<std::string> spoken;

    bool said(const std::string& text) const {
        return std::find(spoken.begin(), spoken.end(), text) != spoken.end();
    }
};

// Plays the lines at depth 2 in blind mode, from the FEN or the standard start.
Played play(const std::vector<std::string>& lines, const std::string& fen = "") {
    TemporaryDirectory directory;
    ScriptedConsole scripted;
    directory.write_file("torvex.ini", "Y\r\nN\r\nN\r\n2\r\n");
    for (const std::string& line : lines) {
        scripted.add_line(line);
    }
    const PgnOutput output{PGN_NAME, "testhost", [] { return std::string("2024.03.09"); }};
    run_console_game(scripted.console(), fen, {}, output);
    return {directory.read_file(PGN_NAME), scripted.spoken()};
}

TEST(GameEndSession, ComputerPlayStopsWhenTheLastMatingMaterialIsTaken) {
    const Played game = play({"CC", "1"}, "4k3/8/8/8/8/8/3r4/4K3 w - - 0 1");
    EXPECT_TRUE(game.said(" Draw: neither side can mate"));
    EXPECT_NE(game.pgn.find("[Result \"1/2-1/2\"]"), std::string::npos);
    EXPECT_NE(game.pgn.find("1. Kxd2 1/2-1/2"), std::string::npos);
    // The draw ended the play at once, not a key after the pause.
    EXPECT_FALSE(game.said(" Computation interrupted!"));
}

TEST(GameEndSession, RepetitionRefusesMovesUntilOneIsTakenBack) {
    const Played game = play({"MM", "g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8",
                              "e2e4", "/t", "TB", "f6h5", "EN"});
    EXPECT_TRUE(game.said(" Draw by threefold repetition"));
    EXPECT_TRUE(game.said(" The game is over: TB takes the last move back, NG starts a new game"));
    EXPECT_TRUE(game.said("White to move, move 5. Draw by threefold repetition."));
    // Written at the draw, and again with the move played after the take-back.
    EXPECT_NE(game.pgn.find("4. Ng1 Ng8 1/2-1/2"), std::string::npos);
    EXPECT_NE(game.pgn.find("4. Ng1 Nh5 *"), std::string::npos);
}

// A position set up already drawn has no move to take back: the answer names the draw instead.
TEST(GameEndSession, APositionSetUpDrawnSaysSoAtTheFirstMove) {
    const Played game = play({"f1e2", "/draw", "EN"}, "4k3/8/8/8/8/8/8/4KB2 w - - 0 1");
    EXPECT_EQ(std::count(game.spoken.begin(), game.spoken.end(),
                         " Draw: neither side can mate; NG starts a new game"),
              2);
    EXPECT_FALSE(game.said(" The game is over: TB takes the last move back, NG starts a new game"));
}

TEST(GameEndSession, ResigningAsksForAYesAndEndsTheGame) {
    const Played game = play({"MM", "e2e4", "/resign", "no", "/RESIGN", "y", "e7e5", "EN"});
    EXPECT_TRUE(game.said(" The game goes on"));
    EXPECT_TRUE(game.said(" Black resigns: White wins"));
    EXPECT_TRUE(game.said(" The game is over: TB takes the last move back, NG starts a new game"));
    EXPECT_NE(game.pgn.find("1. e4 1-0"), std::string::npos);
    EXPECT_EQ(game.pgn.find("e5"), std::string::npos);
}

TEST(GameEndSession, TheOtherPlayerAnswersADrawOffer) {
    const Played game = play({"MM", "e2e4", "/draw", "n", "e7e5", "/draw", "Y", "EN"});
    EXPECT_TRUE(game.said(" White declines the draw"));
    EXPECT_TRUE(game.said(" Draw agreed"));
    EXPECT_NE(game.pgn.find("1. e4 e5 1/2-1/2"), std::string::npos);
    EXPECT_NE(game.pgn.find("[Result \"1/2-1/2\"]"), std::string::npos);
}

// The computer plays black here; it takes a draw only when it stands no better.
TEST(GameEndSession, TheComputerAnswersADrawOfferByItsAssessment) {
    const struct {
        const char* fen;
        bool accepted;
    } cases[] = {
        {"4k3/8/8/8/8/8/q7/4K3 w - - 0 1", false},
        {"4k3/8/8/8/8/8/Q7/4K3 w - - 0 1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        const Played game = play({"e1d1", "/draw", "EN"}, c.fen);
        EXPECT_EQ(game.said(" Draw agreed"), c.accepted);
        const bool declined =
            std::any_of(game.spoken.begin(), game.spoken.end(), [](const std::string& s) {
                return s.rfind(" Torvex declines the draw (its assessment: ", 0) == 0;
            });
        EXPECT_EQ(declined, !c.accepted);
    }
}

}  // namespace
}  // namespace torvex::testing
