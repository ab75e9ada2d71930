/*
 * Checks the sentences that list the latest half-moves of a game. The two fixture tests play
 * scripted moves and compare the whole answer, while the last test goes through random games and
 * holds each sentence against the record entry it must describe. In the fixture, start must come
 * before play and ask, because it sets the position and begins the record from which the answers
 * are made.
 */
#include "console/recent_moves_question.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/move_notation.hpp"
#include "console/take_back.hpp"
#include "support/answer_text.hpp"
#include "support/console_game.hpp"
#include "support/random_games.hpp"

namespace torvex::testing {
namespace {

using Lines = std::vector<std::string>;

class RecentMovesQuestion : public ConsoleGame {
  protected:
    // The state is set before the record begins, since the record takes its first position from
    // it.
    void start(const char* fen) {
        state = position_from_fen(fen);
        record.begin_game(state);
    }
    Lines ask(const std::string& argument) {
        return sentences_of(recent_moves_answer(record.game(), argument, FileNames::Letters));
    }
};

TEST_F(RecentMovesQuestion, TheLastHalfMovesInWordsAsTheGameNowStands) {
    start(START_FEN);
    EXPECT_EQ(ask(""), (Lines{"No move has been played yet."}));
    for (const char* move : {"E2E4", "E7E5", "G1F3", "B8C6"}) {
        play(move);
    }
    // Removes B8C6, so that three half-moves remain: the answer must follow the record as it
    // stands, not everything once played.
    take_back(state, console, record);
    const struct {
        const char* argument;
        Lines answer;
    } cases[] = {
        {"",
         {"The 3 half-moves played so far:", "1. white: pawn e2 to e4.",
          "1 ... black: pawn e7 to e5.", "2. white: knight g1 to f3."}},
        {"2",
         {"The last 2 half-moves:", "1 ... black: pawn e7 to e5.", "2. white: knight g1 to f3."}},
        {"1", {"The last half-move:", "2. white: knight g1 to f3."}},
        {"99999999999999999999999",
         {"The 3 half-moves played so far:", "1. white: pawn e2 to e4.",
          "1 ... black: pawn e7 to e5.", "2. white: knight g1 to f3."}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ask(c.argument), c.answer) << c.argument;
    }
    // The whole argument must be a plain number: a sign, a fraction or a second number is refused,
    // whereas the overlong number above simply counts as more than were played.
    for (const char* bad : {"0", "x", "-1", "2 3", "1.5", "+2"}) {
        EXPECT_EQ(ask(bad), (Lines{"/r takes a number of half-moves, 1 or more, for example /r 8"}))
            << bad;
    }
}

TEST_F(RecentMovesQuestion, AGameBegunByBlackAndTheScreensWorth) {
    // Black moves first, so white's first reply already carries number 2.
    start("4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
    play("E8D7");
    play("E2E4");
    EXPECT_EQ(ask(""), (Lines{"The 2 half-moves played so far:", "1 ... black: king e8 to d7.",
                              "2. white: pawn e2 to e4."}));
    // Each round brings both kings back to where it began, so it can be repeated. Six rounds of
    // four after the first two make 26 half-moves, the last being white's 14th by number.
    for (int round = 0; round < 6; ++round) {
        for (const char* move : {"D7E6", "E1E2", "E6D7", "E2E1"}) {
            play(move);
        }
    }
    EXPECT_EQ(sentences_of(recent_moves_answer(record.game(), "1", FileNames::Anna)),
              (Lines{"The last half-move:", "14. white: king Eva 2 to Eva 1."}));
    // 30 exceeds both the 26 played and the limit of 20, and the heading must name the limit. One
    // heading and 20 moves give 21 lines.
    const Lines lines = ask("30");
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "The last 20 half-moves (no more fit on the screen):");
    EXPECT_EQ(lines[20], "14. white: king e2 to e1.");
}

// Move i of a game begun by white is number i / 2 + 1, white's when i is even.
std::string number_and_side(std::size_t index) {
    // Index 4 gives "3. white: " and index 5 gives "3 ... black: ".
    return std::to_string(index / 2 + 1) + (index % 2 == 0 ? ". white: " : " ... black: ");
}

TEST(RecentMovesQuestionInRandomGames, NumberedAndNamedAsTheRecordHasThem) {
    visit_random_games(3232, 1, [&](const GameState&, const PgnGame& game) {
        for (const std::size_t asked : {1u, 5u, 30u}) {
            const Lines lines =
                sentences_of(recent_moves_answer(game, std::to_string(asked), FileNames::Letters));
            if (game.moves.empty()) {
                EXPECT_EQ(lines, (Lines{"No move has been played yet."}));
                continue;
            }
            // With 12 moves and 5 asked for, 5 are shown, at indexes 7 to 11. Sentence 0 is the
            // heading, hence k + 1 below.
            const std::size_t shown = std::min({asked, game.moves.size(), std::size_t{20}});
            ASSERT_EQ(lines.size(), shown + 1);
            for (std::size_t k = 0; k < shown; ++k) {
                const std::size_t index = game.moves.size() - shown + k;
                const PgnMove& move = game.moves[index];
                const std::string& line = lines[k + 1];
                EXPECT_TRUE(line.starts_with(number_and_side(index))) << line;
                const std::vector<std::string> squares = squares_in(line);
                // Castling is told by the king's two-square step, to either side, so the
                // sentence's squares are not compared.
                if (line.find("castles") != std::string::npos) {
                    EXPECT_EQ(std::abs(move.to - move.from), 2) << line;
                } else {
                    ASSERT_GE(squares.size(), 2u) << line;
                    EXPECT_EQ(squares[0], square_name(move.from)) << line;
                    EXPECT_EQ(squares[1], square_name(move.to)) << line;
                }
            }
        }
    });
}

}  // namespace
}  // namespace torvex::testing
