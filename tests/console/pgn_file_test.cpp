/*
 * Checks the PGN records that a console session appends to a file, and the lines a single game is
 * turned into. The session tests run the whole command loop in a temporary directory on scripted
 * input and look at the file at each prompt, so they show when a record is written as well as what
 * is in it. Helpers build the expected text from tags and moves. The later tests call pgn_lines
 * directly for results, escaping and line wrapping, and the last one covers the command line
 * option.
 */
#include "console/pgn_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "board/move_generation.hpp"
#include "console/command_loop.hpp"
#include "support/file_size_limit.hpp"
#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex::testing {
namespace {

constexpr const char* PGN_NAME = "games.pgn";

// The tags every record starts with, for a game played on the test's date and site.
std::vector<std::string> roster(const std::string& white, const std::string& black,
                                const std::string& result) {
    // The order is fixed, and tests further down rely on it: Site is at index 1 and Result at
    // index 6.
    return {"[Event \"Torvex game\"]",    "[Site \"testhost\"]",
            "[Date \"2024.03.09\"]",      "[Round \"-\"]",
            "[White \"" + white + "\"]",  "[Black \"" + black + "\"]",
            "[Result \"" + result + "\"]"};
}

// File text of records given line by line.
std::string file_text(const std::vector<std::vector<std::string>>& records) {
    std::string text;
    for (const auto& record : records) {
        for (const std::string& line : record) {
            // Lines in the file end in carriage return and line feed, whatever the platform.
            text += line + "\r\n";
        }
    }
    return text;
}

std::vector<std::string> record(std::vector<std::string> tags,
                                const std::vector<std::string>& moves) {
    // An empty line parts the tags from the moves, and another one after the moves parts this
    // record from the next.
    tags.emplace_back();
    tags.insert(tags.end(), moves.begin(), moves.end());
    tags.emplace_back();
    return tags;
}

std::vector<std::string> with_start(std::vector<std::string> tags, const std::string& fen) {
    // These two tags come after the seven of the roster and are expected only for games that do
    // not begin from the usual starting position.
    tags.push_back("[SetUp \"1\"]");
    tags.push_back("[FEN \"" + fen + "\"]");
    return tags;
}

class PgnSessionTest : public ::testing::Test {
  protected:
    // Plays the lines at depth 2 in blind mode and returns the PGN file's text at the end;
    // file_at_prompt[n] is its text at the prompt after the n-th line.
    std::string play(const std::vector<std::string>& lines, const std::string& fen = "",
                     const std::string& pgn_path = PGN_NAME) {
        // The settings must be in place before the session starts.
        directory.write_file("torvex.ini", "Y\r\nN\r\nN\r\n2\r\n");
        for (const std::string& line : lines) {
            scripted.add_line(line);
        }
        // A fixed site and date keep the expected tags the same on any machine and day.
        const PgnOutput output{pgn_path, "testhost", [] { return std::string("2024.03.09"); }};
        run_console_game(
            scripted.console(), fen,
            [this](GameState&) { file_at_prompt.push_back(directory.read_file(PGN_NAME)); },
            output);
        return directory.read_file(PGN_NAME);
    }

    TemporaryDirectory directory;
    ScriptedConsole scripted;
    std::vector<std::string> file_at_prompt;
};

// The seventh line, NG, ends the game and writes it, so index 6 is still empty. The move taken
// back is absent from the record. The new game has no moves when EN comes, so the text does not
// grow.
TEST_F(PgnSessionTest, TwoPersonGameWithATakeBackIsWrittenByNewGameAndAnEmptyGameIsNot) {
    const std::string text = play({"MM", "e2e4", "e7e5", "g1f3", "TB", "b1c3", "NG", "EN"});
    EXPECT_EQ(text, file_text({record(roster("Player", "Player", "*"), {"1. e4 e5 2. Nc3 *"})}));
    EXPECT_EQ(file_at_prompt.at(6), "");
    EXPECT_EQ(file_at_prompt.at(7), text);
}

// CM lets the program move for white, which puts its name on the white side. The record is there
// at the prompt after CM, and EN must not append it a second time.
TEST_F(PgnSessionTest, ComputerMateIsWrittenAtTheMateAndNotAgainAtTheEnd) {
    const std::string fen = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1";
    const std::string text = play({"CM", "EN"}, fen);
    const std::string expected =
        file_text({record(with_start(roster("Torvex", "Player", "1-0"), fen), {"1. Ra8# 1-0"})});
    EXPECT_EQ(text, expected);
    EXPECT_EQ(file_at_prompt.at(1), expected);
}

TEST_F(PgnSessionTest, TwoPersonMateIsWrittenAtOnce) {
    play({"MM", "f2f3", "e7e5", "g2g4", "D8H4"});
    // Index 5 is the prompt straight after the fifth line, the mating move.
    EXPECT_EQ(file_at_prompt.at(5),
              file_text({record(roster("Player", "Player", "0-1"), {"1. f3 e5 2. g4 Qh4# 0-1"})}));
}

// The game starts at move 6 of the opening, so the first typed move is numbered 6 and the
// opening's own moves appear only through the FEN.
TEST_F(PgnSessionTest, OpeningGameNamesItsStartingPosition) {
    const std::string text = play({"O1", "MM", "d2d3", "b7b5", "EN"});
    EXPECT_EQ(text, file_text({record(with_start(roster("Player", "Player", "*"),
                                                 "r1bqk2r/1pppbppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/"
                                                 "RNBQ1RK1 w kq - 4 6"),
                                      {"6. d3 b5 *"})}));
}

TEST_F(PgnSessionTest, NewPositionEndsTheGameAndAGameBegunByBlackStartsWithEllipsis) {
    // IP closes the first game as a record of its own. The lines from N to N after it answer its
    // questions and leave the same board with black to move, so the second game starts a new count
    // at 1 with an ellipsis.
    const std::string text =
        play({"MM", "e2e4", "IP", "N", "", "", "B", "N", "e7e5", "g1f3", "EN"});
    EXPECT_EQ(
        text,
        file_text({record(roster("Player", "Player", "*"), {"1. e4 *"}),
                   record(with_start(roster("Player", "Player", "*"),
                                     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"),
                          {"1... e5 2. Nf3 *"})}));
}

// A game from a FEN numbers its moves on from the FEN's own move number, in the file as in /h.
TEST_F(PgnSessionTest, AGameFromAFenNumbersItsMovesFromTheFensMoveNumber) {
    struct Case {
        std::string fen;
        std::string first_move;
        std::string second_move;
        std::string fen_tag;
        std::string moves;
    };
    // The last row gives no move counters; they are filled in as 0 and 1, both in the tag and in
    // the numbering.
    const std::vector<Case> cases{
        {"4k3/8/8/8/8/8/R7/4K3 b - - 3 23", "e8d8", "a2a3", "4k3/8/8/8/8/8/R7/4K3 b - - 3 23",
         "23... Kd8 24. Ra3"},
        {"4k3/8/8/8/8/8/R7/4K3 w - - 0 40", "a2a3", "e8d8", "4k3/8/8/8/8/8/R7/4K3 w - - 0 40",
         "40. Ra3 Kd8"},
        {"4k3/8/8/8/8/8/R7/4K3 b - -", "e8d8", "a2a3", "4k3/8/8/8/8/8/R7/4K3 b - - 0 1",
         "1... Kd8 2. Ra3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        // Records are appended, so the file is emptied before each case to hold just that case's
        // record.
        directory.write_file(PGN_NAME, "");
        const std::string text = play({"MM", c.first_move, c.second_move, "/h", "EN"}, c.fen);
        EXPECT_EQ(text, file_text({record(with_start(roster("Player", "Player", "*"), c.fen_tag),
                                          {c.moves + " *"})}));
        // The transcript grows from case to case, but the move texts all differ, so an earlier
        // case cannot satisfy the search.
        EXPECT_NE(scripted.transcript().find(" " + c.moves + "\n"), std::string::npos);
    }
}

TEST_F(PgnSessionTest, UnwritableFileGivesOneMessageAndPlayGoesOn) {
    // Both NG and EN have a game to write. The second attempt must stay silent, because the first
    // failure switched the output off.
    play({"MM", "e2e4", "NG", "d2d4", "EN"}, "", "no-such-directory/games.pgn");
    const std::string message = " Cannot write no-such-directory/games.pgn: PGN output off";
    const std::string& transcript = scripted.transcript();
    const std::size_t first = transcript.find(message);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(transcript.find(message, first + 1), std::string::npos);
    EXPECT_NE(transcript.find(">>>>>>>>>>>>> Torvex"), std::string::npos);
}

// The disk fills while a record is written: the file keeps the records before it whole, so that
// the next one is not appended to half a tag.
TEST_F(PgnSessionTest, FullDiskLeavesNoPartOfARecord) {
    const std::string earlier = file_text({record(roster("Player", "Player", "*"), {"1. d4 *"})});
    directory.write_file(PGN_NAME, earlier);
    {
        // The 60 bytes hold the Event and Site tags, 23 and 19 bytes with their line ends, and 18
        // of the 19 characters of the Date tag. Writing therefore stops in the middle of a tag.
        FileSizeLimit limit(earlier.size() + 60);
        play({"MM", "e2e4", "EN"});
    }
    EXPECT_EQ(directory.read_file(PGN_NAME), earlier);
    EXPECT_NE(scripted.transcript().find(" Cannot write games.pgn: PGN output off"),
              std::string::npos);
}

TEST(PgnSession, GameInProgressIsWrittenWhenTheMoveListOverflows) {
    TemporaryDirectory directory;
    directory.write_file("torvex.ini", "Y\r\nN\r\nN\r\n2\r\n");
    ScriptedConsole scripted;
    for (const char* line : {"MM", "e2e4", "e7e5", "g1f3", "EN"}) {
        scripted.add_line(line);
    }
    int prompts = 0;
    // Before the third move the list is left almost full, as a long game leaves it.
    const auto fill_list = [&prompts](GameState& state) {
        // The first prompt comes before any line, so the fourth follows MM, e2e4 and e7e5.
        if (++prompts == 4) {
            // Room for 19 moves is left, but white has 29 in this position, so the list overflows
            // before g1f3 can be played.
            state.ply_list_start[0] = MOVE_LIST_CAPACITY - 19;
        }
    };
    const PgnOutput output{PGN_NAME, "testhost", [] { return std::string("2024.03.09"); }};
    // The error still reaches the caller; the record must have been written on the way out, with
    // the two moves made so far and an open result.
    EXPECT_THROW(run_console_game(scripted.console(), "", fill_list, output), MoveListOverflow);
    EXPECT_EQ(directory.read_file(PGN_NAME),
              file_text({record(roster("Player", "Player", "*"), {"1. e4 e5 *"})}));
}

TEST(PgnLines, StalemateIsADraw) {
    // 72 is b6 and 83 is c7. From there the queen holds a7, b7 and b8 without attacking a8, so
    // black has no move and is not in check.
    const PgnGame game{"k7/8/1Q6/8/8/8/8/7K w - - 0 1", "2024.03.09", {{72, 83, 0, false}}, 0, {}};
    const std::vector<std::string> lines = pgn_lines(game, "?");
    EXPECT_EQ(lines.at(6), "[Result \"1/2-1/2\"]");
    // The last line is the empty one that ends the record, so the moves are one before it.
    EXPECT_EQ(lines.at(lines.size() - 2), "1. Qc7 1/2-1/2");
}

// A tag's value escapes its quotes and backslashes, so that a reader finds where it ends.
TEST(PgnLines, TagValuesEscapeQuotesAndBackslashes) {
    const PgnGame game{START_FEN, "2024.03.09", {}, 0, {}};
    EXPECT_EQ(pgn_lines(game, R"(C:\games "home")").at(1), R"([Site "C:\\games \"home\""])");
}

TEST(PgnLines, LongGamesAreWrappedBetweenMovesWithinSeventyNineCharacters) {
    PgnGame game{
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "2024.03.09", {}, 0, {}};
    std::string expected_moves;
    for (int round = 0; round < 10; ++round) {
        game.moves.insert(
            game.moves.end(),
            {{27, 46, 0, false}, {97, 76, 0, false}, {46, 27, 0, false}, {76, 97, 0, false}});
        // Round 0 gives moves 1 and 2, round 3 gives moves 7 and 8.
        const int number = 2 * round + 1;
        expected_moves +=
            std::to_string(number) + ". Nf3 Nf6 " + std::to_string(number + 1) + ". Ng1 Ng8 ";
    }
    // The knights' walk brings the start back again and again: a draw by repetition.
    expected_moves += "1/2-1/2";

    const std::vector<std::string> lines = pgn_lines(game, "?");
    // These two checks make the slice below valid: seven tags and an empty line before the moves,
    // one empty line after them.
    ASSERT_EQ(lines.at(7), "");
    ASSERT_EQ(lines.back(), "");
    const std::vector<std::string> move_lines(lines.begin() + 8, lines.end() - 1);
    std::string joined;
    for (std::size_t i = 0; i < move_lines.size(); ++i) {
        EXPECT_LE(move_lines[i].size(), 79u);
        // A line ends only where the next move would not have fitted on it.
        if (i + 1 < move_lines.size()) {
            const std::string next = move_lines[i + 1].substr(0, move_lines[i + 1].find(' '));
            EXPECT_GT(move_lines[i].size() + 1 + next.size(), 79u);
        }
        joined += (joined.empty() ? "" : " ") + move_lines[i];
    }
    // Joined again with single blanks, the lines must give the whole text, so no move was lost,
    // doubled or split by the wrapping.
    EXPECT_EQ(joined, expected_moves);
    // The moves and result come to 238 characters, and two lines can hold at most 159 with the
    // blank between them, so at least three are needed.
    EXPECT_GE(move_lines.size(), 3u);
}

// An empty error means the options were accepted. A following option such as --plain is not taken
// for the file name, and --perft is refused because it plays no game that could be recorded.
TEST(PgnOption, TakesAFileAndGoesWithPlayOnly) {
    EXPECT_EQ(parse_command_line({"--pgn", "my games.pgn"}).pgn_path, "my games.pgn");
    EXPECT_EQ(parse_command_line({"--pgn", "g.pgn", "--fen", START_FEN}).error, "");
    EXPECT_NE(parse_command_line({"--pgn"}).error, "");
    EXPECT_NE(parse_command_line({"--pgn", "--plain"}).error, "");
    EXPECT_NE(parse_command_line({"--pgn", "g.pgn", "--perft", "2"}).error, "");
}

}  // namespace
}  // namespace torvex::testing
