#include "console/game_resume.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/command_loop.hpp"
#include "console/pgn_loading.hpp"
#include "support/scripted_console.hpp"

namespace torvex::testing {
namespace {

constexpr const char* PGN_NAME = "games.pgn";
constexpr const char* SAVED_GAME =
    "[White \"Anna\"]\n[Black \"Carl\"]\n[Date \"2020.01.02\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n";

// The lines typed in a two-person session that goes on from the saved game; the PGN file's text
// at the end.
std::string resumed_session(const std::vector<std::string>& lines, ScriptedConsole& scripted,
                            const TemporaryDirectory& directory) {
    LoadedGame loaded;
    EXPECT_EQ(load_pgn_game(SAVED_GAME, 0, loaded).reason, "");
    for (const std::string& line : lines) {
        scripted.add_line(line);
    }
    const PgnOutput output{PGN_NAME, "testhost", [] { return std::string("2024.03.09"); }};
    run_console_game(scripted.console(), "", {}, output, {}, &loaded.game);
    std::string text;
    for (const char c : directory.read_file(PGN_NAME)) {
        if (c != '\r') {
            text += c;
        }
    }
    return text;
}

class GameResumeTest : public ::testing::Test {
  protected:
    TemporaryDirectory directory;
    ScriptedConsole scripted;
};

// The game stands in the file already: left as it was, it is not written a second time.
TEST_F(GameResumeTest, UnchangedGameIsNotWrittenAgain) {
    EXPECT_EQ(resumed_session({"/h", "EN"}, scripted, directory), "");
    EXPECT_NE(scripted.transcript().find(
                  " Game of Anna against Carl read back, 4 half-moves: white to move.\n"),
              std::string::npos);
    EXPECT_NE(scripted.transcript().find(" 1. e4 e5 2. Nf3 Nc6\n White to move, move 3."),
              std::string::npos);
}

// The last move read can be taken back, and the game goes on under the players' names.
TEST_F(GameResumeTest, GameGoesOnWithTakeBackAndTheNamesKept) {
    EXPECT_EQ(resumed_session({"MM", "TB", "d7d6", "f1c4", "EN"}, scripted, directory),
              "[Event \"Torvex game\"]\n[Site \"testhost\"]\n[Date \"2020.01.02\"]\n"
              "[Round \"-\"]\n[White \"Anna\"]\n[Black \"Carl\"]\n[Result \"*\"]\n\n"
              "1. e4 e5 2. Nf3 d6 3. Bc4 *\n\n");
}

}  // namespace
}  // namespace torvex::testing
