/*
 * Plays UCI sessions against the real protocol loop and checks the lines it prints. Commands go
 * out without waiting, and answers are then awaited by prefix; the driver's cursor moves forward
 * past the lines it skips, so waits must follow the order of the output. Scans over lines() see
 * the whole session wherever the cursor stands, and so they come after a wait for a closing line
 * such as bestmove or readyok. Played moves are mostly judged by legal_in, which sets up a board
 * of its own from a FEN.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/fen.hpp"
#include "engine/engine_state.hpp"
#include "uci/uci_moves.hpp"
#include "uci/uci_search.hpp"
#include "uci/uci_test_driver.hpp"

namespace torvex::testing {
namespace {

TEST(UciProtocol, HandshakeNamesTheEngineAndItsOptionThenAnswersIsready) {
    UciDriver uci;
    uci.send("uci");
    ASSERT_EQ(uci.next_line_starting("uciok"), "uciok");
    uci.send("isready");
    ASSERT_EQ(uci.next_line_starting("readyok"), "readyok");
    // The whole output is compared, so an additional or reordered line anywhere fails. The Threads
    // maximum is asked of the engine because it differs between machines.
    EXPECT_EQ(uci.lines(),
              (std::vector<std::string>{"id name Torvex", "id author the Torvex developers",
                                        "option name Variety type check default false",
                                        "option name UCI_LimitStrength type check default false",
                                        "option name UCI_Elo type spin default 1830 min 1110 "
                                        "max 1830",
                                        "option name Threads type spin default 1 min 1 max " +
                                            std::to_string(max_search_threads()),
                                        "uciok", "readyok"}));
    // The driver's status starts at -1, so 0 shows that the loop has returned and reported
    // success.
    EXPECT_EQ(uci.finish(), 0);
}

// A limited strength holds every search, a clock search too, to the depth measured nearest the
// rating asked for.
TEST(UciProtocol, LimitedStrengthSearchesToTheDepthOfTheRating) {
    UciDriver uci;
    uci.send("setoption name UCI_Elo value 1500");
    uci.send("setoption name UCI_LimitStrength value true");
    // A clock sets no depth by itself, so a search that stops at 3 here is held there by the
    // rating.
    uci.send("go wtime 60000 btime 60000");
    EXPECT_EQ(uci.next_line_starting("info string"), "info string UCI_Elo 1500 plays at depth 3");
    EXPECT_FALSE(uci.next_line_starting("info depth 3 ").empty());
    // The move closes the search; scanning before it could miss a depth 4 line still to come.
    uci.next_line_starting("bestmove");
    for (const std::string& line : uci.lines()) {
        // rfind with position 0 matches at the start of the line alone, and the space after the
        // number keeps "depth 4" from matching "depth 40".
        EXPECT_NE(line.rfind("info depth 4 ", 0), 0u) << line;
    }
    EXPECT_EQ(uci.finish(), 0);
}

TEST(UciProtocol, DepthSearchReportsEveryIterationThenALegalMove) {
    UciDriver uci;
    uci.send("position startpos moves e2e4 e7e5 g1f3");
    uci.send("go depth 3");
    // Each wait uses up the output as far as its own line, so iterations reported out of order
    // would leave a later wait empty.
    for (const char* depth : {"info depth 1 ", "info depth 2 ", "info depth 3 "}) {
        const std::string info = uci.next_line_starting(depth);
        ASSERT_FALSE(info.empty()) << depth;
        EXPECT_NE(info.find(" score cp "), std::string::npos) << info;
        EXPECT_NE(info.find(" nodes "), std::string::npos) << info;
        EXPECT_NE(info.find(" pv "), std::string::npos) << info;
    }
    // The FEN is the position after the three moves sent, with black to move; a move for white
    // would be found illegal.
    EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"),
                         "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"));
}

TEST(UciProtocol, NodeAndTimeLimitsStillEndInALegalMove) {
    for (const char* go : {"go nodes 3000", "go movetime 50", "go wtime 200 btime 200",
                           "go wtime 2000 btime 2000 winc 20 binc 20 movestogo 5"}) {
        // A fresh session for each limit keeps one search from leaving anything behind for the
        // next.
        UciDriver uci;
        uci.send("position startpos");
        uci.send(go);
        EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"), "")) << go;
    }
}

// A script sends its lines without waiting for the answers: each limited search still gets its
// own move, for the position that was set when its "go" arrived.
TEST(UciProtocol, GoDuringALimitedSearchWaitsForItsMove) {
    UciDriver uci;
    uci.send("position startpos");
    uci.send("go depth 5");
    // This line may arrive while the first search still runs, and must not change the board that
    // search plays on.
    uci.send("position startpos moves e2e4");
    uci.send("go depth 1");
    // The answers are told apart by side: the first must be a white move from the start, the
    // second a black reply to e2e4, so swapped answers fail both checks.
    EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"), ""));
    EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"),
                         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"));
}

TEST(UciProtocol, NodeLimitIsKeptToTheNode) {
    // A limit of 1 stops the search almost before it starts, while 20000 stops it in the midst of
    // deeper work.
    for (const int64_t limit : {int64_t{1}, int64_t{20000}}) {
        UciDriver uci;
        uci.send("position startpos");
        uci.send("go nodes " + std::to_string(limit));
        EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"), ""));
        for (const std::string& line : uci.lines()) {
            const auto at = line.find(" nodes ");
            if (at != std::string::npos) {
                // Skipping the 7 characters of " nodes " leaves the number first, and stoll stops
                // at the space after it: "nodes 5000 nps ..." gives 5000.
                EXPECT_LE(std::stoll(line.substr(at + 7)), limit) << line;
            }
        }
    }
}

// Every "go", however wrong its values, gets one move and no more, soon.
TEST(UciProtocol, UnsoundLimitsStillEndInOneMove) {
    for (const char* go :
         {"go movetime 0", "go movetime -1", "go nodes 0", "go nodes -1", "go wtime -1",
          "go btime 0", "go wtime 0 btime 9000", "go depth x", "go depth", "go depth 0"}) {
        UciDriver uci;
        uci.send("position startpos");
        uci.send(go);
        EXPECT_FALSE(uci.next_line_starting("info string go: ").empty()) << go;
        EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"), "")) << go;
        // The count below is taken once readyok is out, so that a second bestmove written before
        // it is caught.
        uci.send("isready");
        uci.next_line_starting("readyok");
        int moves = 0;
        for (const std::string& line : uci.lines()) {
            moves += line.rfind("bestmove", 0) == 0;
        }
        EXPECT_EQ(moves, 1) << go;
    }
}

// A "go" while a search runs waits its turn; isready is still answered at once, and stop ends the
// running search and the waiting one alike.
TEST(UciProtocol, GoDuringASearchLeavesTheInputHeard) {
    UciDriver uci;
    uci.send("position startpos");
    uci.send("go depth 15");
    // A depth 4 report proves the first search is under way before the second "go" is sent,
    // without relying on a sleep.
    uci.next_line_starting("info depth 4 ");
    uci.send("position startpos moves e2e4");
    uci.send("go movetime 100");
    EXPECT_EQ(uci.next_line_starting("info string a search"),
              "info string a search is running; this 'go' is searched after it ('stop' ends "
              "both)");
    uci.send("isready");
    // The cursor has not yet passed a bestmove, so readyok is awaited before "stop" while the
    // first search should still be busy.
    EXPECT_EQ(uci.next_line_starting("readyok"), "readyok");
    uci.send("stop");
    EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"), ""));
    EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"),
                         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"));
    uci.send("quit");
    EXPECT_EQ(uci.finish(), 0);
}

// A search that ends between iterations or before the first reports the move it plays.
TEST(UciProtocol, APlayedMoveOutsideTheLastLineIsReported) {
    UciDriver uci;
    uci.send("position startpos");
    uci.send("go nodes 1");
    // The 9 characters dropped are "bestmove ", which leaves the move alone.
    const std::string move = uci.next_line_starting("bestmove").substr(9);
    std::string last_pv;
    for (const std::string& line : uci.lines()) {
        const auto at = line.find(" pv ");
        if (line.rfind("info", 0) == 0 && at != std::string::npos) {
            // Each match overwrites the one before, so the last reported line remains when the
            // loop ends.
            last_pv = line.substr(at + 4);
        }
    }
    // Only the first move of the line is compared; when the line holds one move, find gives npos
    // and substr keeps it whole.
    EXPECT_EQ(last_pv.substr(0, last_pv.find(' ')), move);
}

TEST(UciProtocol, MateScoresCountMovesForAndAgainstTheSideToMove) {
    struct Case {
        const char* fen;
        const char* score;
    };
    // The sign follows the side to move, not the colour: a1a8 mates for white and a8a1 for black,
    // and both read "mate 1". In the last case the king must go to g1 and b3b1 mates, one move of
    // the losing side, hence "mate -1". The third has no mate within reach of depth 3, so its
    // exact centipawns are left open.
    const Case cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "score mate 1"},
        {"r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", "score mate 1"},
        {"6k1/5ppp/8/8/8/8/r7/6K1 w - - 0 1", "score cp "},
        {"7k/8/8/8/8/1r6/r7/7K w - - 0 1", "score mate -1"},
    };
    for (const Case& c : cases) {
        UciDriver uci;
        uci.send(std::string("position fen ") + c.fen);
        uci.send("go depth 3");
        const std::string info = uci.next_line_starting("info depth 3 ");
        EXPECT_NE(info.find(c.score), std::string::npos) << c.fen << ": " << info;
        EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"), c.fen)) << c.fen;
    }
}

TEST(UciProtocol, PositionWithOneLegalMoveGetsThatMove) {
    UciDriver uci;
    // The rook on a2 covers g2 and h2, so g1 is the king's one square and the answer can be
    // compared in full.
    uci.send("position fen 7k/8/8/8/8/1r6/r7/7K w - - 0 1");
    uci.send("go depth 4");
    EXPECT_EQ(uci.next_line_starting("bestmove"), "bestmove h1g1");
}

TEST(UciProtocol, MateAndStalemateAnswerTheNullMove) {
    // The first king is mated on the back rank; the second is not in check but has no square to go
    // to. Both have no legal move, which UCI answers with "0000".
    for (const char* fen :
         {"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"}) {
        UciDriver uci;
        uci.send(std::string("position fen ") + fen);
        uci.send("go depth 3");
        EXPECT_EQ(uci.next_line_starting("bestmove"), "bestmove 0000") << fen;
    }
}

TEST(UciProtocol, InfiniteSearchAnswersIsreadyAndWaitsForStop) {
    UciDriver uci;
    uci.send("position startpos");
    uci.send("go infinite");
    uci.send("isready");
    ASSERT_EQ(uci.next_line_starting("readyok"), "readyok");
    // This snapshot reaches at least as far as readyok, so a move given before "stop" would show
    // in it.
    for (const std::string& line : uci.lines()) {
        EXPECT_NE(line.rfind("bestmove", 0), 0u) << "no move before stop";
    }
    uci.send("stop");
    EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"), ""));
    uci.send("go depth 1");  // the next search starts as usual
    EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"), ""));
}

TEST(UciProtocol, EndOfInputAfterALimitedGoStillGetsItsFullSearch) {
    UciDriver uci;
    uci.send("position startpos");
    uci.send("go depth 4");
    // The input is closed and the loop joined before any answer is read. The sink keeps its lines,
    // so the waits below still find them, and the depth 4 report shows that the search was not cut
    // short.
    EXPECT_EQ(uci.finish(), 0);
    EXPECT_FALSE(uci.next_line_starting("info depth 4 ").empty());
    EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"), ""));
}

TEST(UciProtocol, QuitOrEndOfInputDuringASearchEndsTheLoop) {
    for (const bool quit : {true, false}) {
        UciDriver uci;
        uci.send("position startpos");
        uci.send("go infinite");
        // Lines are read in order, so readyok shows that "go infinite" was taken in before the
        // input ends.
        uci.send("isready");
        uci.next_line_starting("readyok");
        if (quit) {
            uci.send("quit");
        }
        // With quit false, finish() itself closes the input, which must end even an infinite
        // search; a loop that missed it would hang in the join.
        EXPECT_EQ(uci.finish(), 0);
        EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"), ""));
    }
}

TEST(UciProtocol, FaultyLinesAreExplainedAndTheSessionGoesOn) {
    struct Case {
        const char* line;
        const char* note;
    };
    // The cases share one session and their order matters: the last one keeps e2e4 and drops the
    // illegal e7e4, which leaves black to move for the search further down.
    const Case cases[] = {
        {"hello there", "info string unknown command 'hello' is ignored"},
        {"setoption name Hash value 16", "info string unknown option 'Hash' is ignored"},
        {"setoption name Variety value maybe",
         "info string option Variety takes 'true' or 'false', not 'maybe'"},
        {"position", "info string position needs 'startpos' or 'fen'; the position is unchanged"},
        {"position fen 8/8/8/8/8/8/8/8 w - - 0 1",
         "info string bad FEN: FEN must have exactly one king a side, not 0 white and 0 black; "
         "the position is unchanged"},
        {"position startpos moves e2e4 e7e4",
         "info string illegal move 'e7e4'; the moves from "
         "it on are ignored"},
    };
    UciDriver uci;
    for (const Case& c : cases) {
        uci.send(c.line);
        EXPECT_EQ(uci.next_line_starting("info string"), c.note) << c.line;
    }
    // This is 1048577 bytes, one more than the longest line accepted.
    uci.send(std::string((1 << 20) + 1, 'x'));
    EXPECT_EQ(uci.next_line_starting("info string"),
              "info string a line of more than 1048576 bytes is ignored");
    uci.send("go depth two nodes 2000");
    EXPECT_EQ(uci.next_line_starting("info string"),
              "info string go: 'depth' needs a whole number above 0; depth 1 is searched");
    // Only e2e4 of the last position line stands, so the move is black's.
    EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"),
                         "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"));
}

// Echoed input is cut to a readable length and shows its control bytes escaped.
TEST(UciProtocol, EchoedInputIsShortAndPlain) {
    UciDriver uci;
    uci.send("\x1b[2J" + std::string((1 << 20) - 4, 'x'));  // the longest line taken
    // The cut counts input bytes, not printed characters: the 4 bytes of the escape sequence and
    // 56 x's make 60, though the first byte is printed as four characters.
    EXPECT_EQ(uci.next_line_starting("info string"),
              "info string unknown command '\\x1b[2J" + std::string(56, 'x') + "...' is ignored");
    uci.send("setoption name Variety value \x01\x7f\xc3\xa9");
    EXPECT_EQ(uci.next_line_starting("info string"),
              "info string option Variety takes 'true' or 'false', not "
              "'\\x01\\x7f\\xc3\\xa9'");
    uci.send("position fen " + std::string(100000, 'K') + " w - - 0 1");
    // The bound is far below the 100000 bytes sent, so echoing the whole FEN field would fail.
    EXPECT_LE(uci.next_line_starting("info string").size(), 420u);
}

// A draw by repetition counts in the search line and in the game sent with the position: the
// side down a queen gives perpetual check, and the side to move finds it at once once the
// checks have begun.
TEST(UciProtocol, RepetitionsCountAsDraws) {
    const std::string perpetual = "position fen 6k1/6p1/8/7Q/8/1r6/q4PPP/6K1 w - - 0 1";
    struct Case {
        std::string position;
        const char* go;
    };
    // Queen e8, king h7, queen h5, king g8 brings the first position back after four plies, within
    // reach of depth 6. In the second case those moves are already played, so at depth 1 another
    // h5e8 repeats a position of the game itself, and the draw is seen only if the sent moves are
    // counted.
    const Case cases[] = {
        {perpetual, "go depth 6"},
        {perpetual + " moves h5e8 g8h7 e8h5 h7g8", "go depth 1"},
    };
    for (const Case& c : cases) {
        UciDriver uci;
        uci.send(c.position);
        uci.send(c.go);
        uci.next_line_starting("bestmove");
        std::string last_info;
        for (const std::string& line : uci.lines()) {
            if (line.rfind("info depth", 0) == 0 && line.find(" score ") != std::string::npos) {
                last_info = line;
            }
        }
        EXPECT_NE(last_info.find(" score cp 0 "), std::string::npos) << c.go << ": " << last_info;
    }
}

TEST(UciProtocol, VarietyStillPlaysLegalMoves) {
    UciDriver uci;
    uci.send("setoption name Variety value true");
    // Variety may choose differently each time, so the same position is searched eight times;
    // legality is checked, not that the moves differ.
    for (int game = 0; game < 8; ++game) {
        uci.send("position startpos moves d2d4");
        uci.send("go depth 2");
        EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"),
                             "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq - 0 1"));
    }
    // Silence here also shows that the option was accepted without a note.
    for (const std::string& line : uci.lines()) {
        EXPECT_NE(line.rfind("info string", 0), 0u) << line;
    }
}

}  // namespace
}  // namespace torvex::testing
