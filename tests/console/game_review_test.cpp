#include "console/game_review.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_console.hpp"

namespace torvex::testing {
namespace {

// Black begins at move 20 from a set-up position, so the numbers and the sides are both tried.
constexpr const char* GAME =
    "[White \"Anna\"]\n[Black \"Carl\"]\n[FEN \"4k3/8/8/8/8/8/4P3/R3K3 b Q - 0 20\"]\n\n"
    "20... Kd7 {steady} 21. e4 Ke6 22. O-O-O Ke5 1-0\n";

class GameReviewTest : public ::testing::Test {
  protected:
    // The rows shown after each typed line, and the FEN review_game returns.
    std::string review(const std::vector<std::string>& lines) {
        LoadedGame loaded;
        EXPECT_EQ(load_pgn_game(GAME, 0, loaded).reason, "");
        for (const std::string& line : lines) {
            scripted.add_line(line);
        }
        return review_game(scripted.console(), loaded, Wording{FileNames::Nato, true});
    }
    // What the review said last.
    const std::string& said() const { return scripted.spoken().back(); }

    ScriptedConsole scripted;
};

TEST_F(GameReviewTest, StepsForwardAndBackSayingEachMoveWithItsNumberAndComment) {
    const struct {
        const char* key;
        const char* shown;  // the first row after the key
        const char* said;
    } steps[] = {
        {"", " 20. ... king e8 to d7 (Kd7)", "20. ... king echo 8 to delta 7. Comment: steady."},
        {"n", " 21. pawn e2 to e4 (e4)", "21. pawn echo 2 to echo 4."},
        {"b", " 20. ... king e8 to d7 (Kd7)", "20. ... king echo 8 to delta 7. Comment: steady."},
        {"b", " The start of the game. Black to move.", "The start of the game. Black to move."},
        {"b", " This is the start of the game.", "This is the start of the game."},
        {"e", " 22. ... king e6 to e5 (Ke5)",
         "22. ... king echo 6 to echo 5. The game ends here, result 1-0."},
        {"g 22", " 22. king castles queen side (O-O-O)", "22. king castles queen side."},
        {"G 19", " The game has no move 19.", "The game has no move 19."},
        {"g 23", " The game has no move 23.", "The game has no move 23."},
        {"s", " The start of the game. Black to move.", "The start of the game. Black to move."},
    };
    std::vector<std::string> keys;
    for (const auto& step : steps) {
        keys.push_back(step.key);
    }
    EXPECT_EQ(review(keys), "");
    // Every step clears the screen and shows its answer from row 1, so the transcript's pieces
    // between prompts are the steps' answers.
    const std::string& transcript = scripted.transcript();
    std::size_t position = transcript.find(" Review: ");
    for (const auto& step : steps) {
        const std::size_t row = transcript.find('\n', position) + 1;
        EXPECT_EQ(transcript.substr(row, transcript.find('\n', row) - row), step.shown) << step.key;
        position = transcript.find(" Review: ", position + 1);
    }
    std::vector<std::string> said_steps(scripted.spoken().end() - std::size(steps),
                                        scripted.spoken().end());
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        EXPECT_EQ(said_steps[k], steps[k].said) << steps[k].key;
    }
}

// The questions see the game up to the position shown; play on hands over that position.
TEST_F(GameReviewTest, QuestionsAndPlayOnTakeThePositionShown) {
    EXPECT_EQ(review({"n", "n", "/h", "/f", "p"}), "8/3k4/8/8/4P3/8/8/R3K3 b Q e3 0 21");
    EXPECT_NE(scripted.transcript().find(" 20... Kd7 21. e4\n Black to move, move 21."),
              std::string::npos);
}

}  // namespace
}  // namespace torvex::testing
