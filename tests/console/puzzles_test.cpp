#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shipped_puzzles.hpp"
#include "board/fen.hpp"
#include "board/legal_moves.hpp"
#include "board/make_move.hpp"
#include "console/epd_puzzles.hpp"
#include "console/puzzle_progress.hpp"
#include "console/puzzle_session.hpp"
#include "engine/best_move.hpp"
#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex::testing {
namespace {

// A mate in one, a mate in two (Re1, then Ra1 mates after any king move) and bad lines among the
// good ones.
constexpr const char* PUZZLES =
    "6k1/5ppp/8/8/8/8/8/R5K1 w - - bm Ra8#; dm 1; id \"back rank\";\r\n"
    "\r\n"
    "4k3/8/4bb2/2p1r3/2p5/5p2/K7/8 b - - bm Re1; dm 2; id \"corner\";\n"
    "6k1/5ppp/8/8/8/8/8/R5K1 w - - bm Ra9; id \"bad\";\n"
    "6k1/5ppp/8/8/8/8/8/R5K1 w - - id \"no answer\";\n"
    "6k1/5ppp/8/8/8/8 w - - bm Ra8;\n"
    "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1 bm O-O-O; c0 \"Castle\";\n";

TEST(EpdPuzzles, GoodLinesArePuzzlesAndBadOnesAreRefusedWithTheirNumber) {
    const PuzzleFile file = read_puzzles(PUZZLES);
    ASSERT_EQ(file.puzzles.size(), 3u);
    EXPECT_EQ(file.puzzles[0].id, "back rank");
    EXPECT_EQ(file.puzzles[1].line, 3);
    EXPECT_EQ(file.puzzles[1].mate_moves, 2);
    EXPECT_EQ(file.puzzles[2].comment, "Castle");
    EXPECT_EQ(file.puzzles[2].best_moves[0].to, SQUARE_C8);
    EXPECT_EQ(file.refusals,
              (std::vector<std::string>{"line 4: bm 'Ra9' is not a legal move here",
                                        "line 5: a puzzle needs a bm operation with its best move",
                                        "line 6: FEN placement has 6 ranks instead of 8"}));
}

class PuzzleSession : public ::testing::Test {
  protected:
    std::string session(const std::vector<std::string>& lines, const char* text = PUZZLES) {
        for (const std::string& line : lines) {
            scripted.add_line(line);
        }
        const std::size_t start = scripted.transcript().size();
        run_puzzles(scripted.console(), read_puzzles(text), "test set",
                    Wording{FileNames::Letters, true});
        return scripted.transcript().substr(start);
    }
    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    TemporaryDirectory directory;
    ScriptedConsole scripted;
};

// A wrong first move is told with the answer; a right first move of a longer solution brings the
// defence, said, and the mate after it solves the puzzle; the count goes to the file.
TEST_F(PuzzleSession, RightAndWrongAreToldAndTheDefenceIsPlayed) {
    const std::string text = session({"/s a1", "a1a7", "Re1", "/l", "Re2", "EN"});
    EXPECT_TRUE(has(text, " Puzzle file, line 4: bm 'Ra9' is not a legal move here"));
    EXPECT_TRUE(has(text, " Puzzle 1 of 3 (back rank): White to move and mate in 1 move."));
    EXPECT_TRUE(has(text, " White rook: a1\n"));
    EXPECT_TRUE(has(text, " a1: white rook"));
    EXPECT_TRUE(has(text, " Wrong. The answer was rook a1 to a8, checkmate."));
    EXPECT_TRUE(has(text, " Puzzle 2 of 3 (corner): Black to move and mate in 2 moves."));
    EXPECT_TRUE(has(text, " Right.\n White answers: king a2 to a3\n"));
    EXPECT_TRUE(has(text, " Black's last move: 1... Re1, rook e5 to e1."));
    EXPECT_TRUE(has(text, " Wrong. The answer was rook e1 to a1, checkmate."));
    EXPECT_TRUE(has(text, " Solved 0 of 2 puzzles played."));
    EXPECT_EQ(directory.read_file(PUZZLE_PROGRESS_FILE), "2 0 test set\n");
}

// A later move of a longer solution is right when it mates in time, whichever mate it is.
TEST_F(PuzzleSession, LongerSolutionSolvedByAnyMateInTime) {
    directory.write_file(PUZZLE_PROGRESS_FILE, "1 0 test set\n");
    const std::string text = session({"e5e1", "Ra1"});
    EXPECT_TRUE(has(text, " Right: solved."));
    EXPECT_EQ(directory.read_file(PUZZLE_PROGRESS_FILE), "2 1 test set\n");
}

// A file that says mate in 2 where the right move mates at once: solved, with no defence made up.
TEST_F(PuzzleSession, RightMoveThatMatesSoonerThanTheFileSaysSolvesIt) {
    const std::string text =
        session({"h1h8", "EN"}, "1k6/ppp5/8/8/8/8/8/K2R3R w - - bm Rh8#; dm 2; id \"early\";\n");
    EXPECT_TRUE(has(text, " Right: solved."));
    EXPECT_FALSE(has(text, " answers: "));
    EXPECT_TRUE(has(text, " Solved 1 of 1 puzzles played."));
}

// A file that names no mate: the goal is told as the file gives it, but a right first move that
// begins a mate brings the defence, and only the mate solves it.
TEST_F(PuzzleSession, MateTheFileDoesNotNameIsPlayedToTheEnd) {
    const std::string text = session({"Re1", "Re2", "Re1", "Ra1", "EN"},
                                     "4k3/8/4bb2/2p1r3/2p5/5p2/K7/8 b - - bm Re1;\n"
                                     "4k3/8/4bb2/2p1r3/2p5/5p2/K7/8 b - - bm Re1;\n");
    EXPECT_TRUE(has(text, " Puzzle 1 of 2: Black to move: find the best move."));
    EXPECT_TRUE(has(text, " Right.\n White answers: king a2 to a3\n"));
    EXPECT_TRUE(has(text, " Wrong. The answer was rook e1 to a1, checkmate."));
    EXPECT_TRUE(has(text, " Right: solved."));
    EXPECT_TRUE(has(text, " Solved 1 of 2 puzzles played."));
}

// The next session goes on at the puzzle where the last one stopped, with its count.
TEST_F(PuzzleSession, NextSessionResumesWhereTheLastStopped) {
    directory.write_file(PUZZLE_PROGRESS_FILE, "0 0 other set\n2 1 test set\n");
    const std::string text = session({"n"});
    EXPECT_TRUE(has(text, " Puzzle 3 of 3: Black to move: find the best move."));
    EXPECT_TRUE(has(text, " The answer was king castles queen side."));
    EXPECT_EQ(directory.read_file(PUZZLE_PROGRESS_FILE), "0 0 other set\n3 1 test set\n");
}

// A progress file grown huge is read only as far as its first megabyte.
TEST_F(PuzzleSession, AHugeProgressFileIsReadOnlyAsFarAsItsFirstMegabyte) {
    directory.write_file(PUZZLE_PROGRESS_FILE,
                         "2 1 test set\n" + std::string(2 << 20, 'x') + "\n0 0 late set\n");
    const std::string text = session({"n"});
    EXPECT_TRUE(has(text, " Puzzle 3 of 3: Black to move: find the best move."));
    const std::string rewritten = directory.read_file(PUZZLE_PROGRESS_FILE);
    EXPECT_EQ(rewritten.find("late set"), std::string::npos);
    EXPECT_LT(rewritten.size(), std::size_t{1} << 21);
}

// Every shipped puzzle reads, and its first move is the only one that wins: the only move that
// mates in time, or the only capture that gains material while every other move holds the
// balance. Mates are checked move by move; captures are trusted to the check the set was made
// with (scripts/check-puzzles: a stronger engine's two best first moves).
TEST(ShippedPuzzles, EachHasOneWinningFirstMove) {
    const PuzzleFile file = read_puzzles(shipped_puzzles());
    EXPECT_EQ(file.refusals, std::vector<std::string>{});
    EXPECT_GE(file.puzzles.size(), 200u);
    int checked = 0;
    for (const Puzzle& puzzle : file.puzzles) {
        if (puzzle.mate_moves == 0 || puzzle.mate_moves > 2) {
            continue;
        }
        GameState state = position_from_fen(puzzle.fen);
        int mating = 0;
        for (const MoveRecord& move : legal_moves(state)) {
            auto after = std::make_unique<GameState>(state);
            const int index = find_legal_move(*after, {move.from, move.to, move.promotion, false});
            make_move(*after, index);
            mating += mated_within(*after, 2 * (puzzle.mate_moves - 1)) ? 1 : 0;
        }
        EXPECT_EQ(mating, 1) << puzzle.fen;
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

}  // namespace
}  // namespace torvex::testing
