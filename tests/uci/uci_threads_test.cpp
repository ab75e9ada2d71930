/*
 * Checks the Threads option and the search shared between threads, through whole protocol
 * sessions. A test sets its own thread count after the driver has started, so its line follows any
 * that the driver sends from the environment. Results that must not depend on timing are compared
 * exactly, such as one report for each depth or the choice among equal moves; elsewhere a legal
 * move is enough.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "uci/uci_moves.hpp"
#include "uci/uci_search.hpp"
#include "uci/uci_test_driver.hpp"

namespace torvex::testing {
namespace {

constexpr const char* MIDDLE_GAME = "r1b2rk1/2q1b1pp/p2ppn2/1p6/3QP3/1BN1B3/PPP3PP/R4RK1 w - - 0 1";

// On a machine that allows a single thread this gives 1, and the tests still run, though nothing
// is shared.
int test_threads() {
    return std::min(4, max_search_threads());
}

// Works on a snapshot and leaves the driver's cursor alone, so callers first wait for the line
// that ends the output they want.
std::vector<std::string> lines_starting(UciDriver& uci, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : uci.lines()) {
        if (line.rfind(prefix, 0) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

TEST(UciThreads, OptionTakesOneToTheNumberOfCores) {
    const std::string most = std::to_string(max_search_threads());
    struct Case {
        std::string value;
        std::string note;  // "" for none
    };
    // Whole numbers out of range are moved to the nearest bound with a note, while text and
    // fractions are refused.
    const Case cases[] = {
        {"1", ""},
        {std::to_string(test_threads()), ""},
        {"0", "info string option Threads is from 1 to " + most + "; 1 is used"},
        {"-3", "info string option Threads is from 1 to " + most + "; 1 is used"},
        {"100000", "info string option Threads is from 1 to " + most + "; " + most + " is used"},
        {"four", "info string option Threads takes a number from 1 to " + most + ", not 'four'"},
        {"2.5", "info string option Threads takes a number from 1 to " + most + ", not '2.5'"},
    };
    for (const Case& c : cases) {
        UciDriver uci;
        // The name is sent in lower case on purpose of the match: the notes still spell it
        // "Threads".
        uci.send("setoption name threads value " + c.value);
        uci.send("isready");
        uci.next_line_starting("readyok");
        const std::vector<std::string> notes = lines_starting(uci, "info string option Threads");
        EXPECT_EQ(notes,
                  c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note})
            << c.value;
    }
}

// The helpers report nothing: each iteration has one line, in order, from the thread that runs the
// search, and the move played heads the last one.
TEST(UciThreads, SharedSearchReportsEachIterationOnceThenItsMove) {
    UciDriver uci;
    uci.send("setoption name Threads value " + std::to_string(test_threads()));
    uci.send("position fen " + std::string(MIDDLE_GAME));
    uci.send("go depth 6");
    const std::string move = uci.next_line_starting("bestmove");
    ASSERT_TRUE(legal_in(move, MIDDLE_GAME)) << move;
    std::vector<std::string> reports = lines_starting(uci, "info depth");
    // Lines with "currmove" also start with "info depth" but report progress within an iteration,
    // so they are dropped before counting.
    std::erase_if(reports, [](const std::string& line) {
        return line.find(" currmove ") != std::string::npos;
    });
    // Depth 6 gives one report for each depth from 1 to 6; the test stops here otherwise, as the
    // code below relies on the reports being there.
    ASSERT_EQ(reports.size(), 6u);
    long long last_nodes = 0;
    for (std::size_t k = 0; k < reports.size(); ++k) {
        EXPECT_EQ(reports[k].rfind("info depth " + std::to_string(k + 1) + " score ", 0), 0u)
            << reports[k];
        const long long nodes = std::stoll(reports[k].substr(reports[k].find(" nodes ") + 7));
        // Node counts are running totals for the search, so each report must exceed the one
        // before.
        EXPECT_GT(nodes, last_nodes) << reports[k];
        last_nodes = nodes;
    }
    const std::string& last = reports.back();
    // Four characters hold the from and to squares, after " pv " in one line and the 9 characters
    // of "bestmove " in the other.
    EXPECT_EQ(last.substr(last.find(" pv ") + 4, 4), move.substr(9, 4)) << last;
}

// Every root move draws (neither side can mate), so the first root move stays the best with any
// number of threads, as with one: a later move must beat it, not tie.
TEST(UciThreads, TiesGoToTheMoveFirstInRootOrder) {
    for (const char* fen : {"8/8/3k4/8/8/3NK3/8/8 w - - 0 1", "8/8/8/4k3/8/2K5/3N4/8 w - - 0 1"}) {
        std::vector<std::string> moves;
        // A new session for each count keeps the first search from influencing the second;
        // moves[0] is the single thread's choice, moves[1] the shared one.
        for (const int threads : {1, test_threads()}) {
            UciDriver uci;
            uci.send("setoption name Threads value " + std::to_string(threads));
            uci.send("position fen " + std::string(fen));
            uci.send("go depth 5");
            moves.push_back(uci.next_line_starting("bestmove"));
        }
        EXPECT_EQ(moves[0], moves[1]) << fen;
    }
}

// Every thread heeds the stop: the move comes at once, and a new search starts as usual.
TEST(UciThreads, StopEndsEveryThreadAtOnce) {
    UciDriver uci;
    uci.send("setoption name Threads value " + std::to_string(test_threads()));
    uci.send("position fen " + std::string(MIDDLE_GAME));
    uci.send("go infinite");
    // Including "score" in the prefix passes over progress lines, so depth 5 is finished and the
    // search well under way when "stop" is sent.
    ASSERT_FALSE(uci.next_line_starting("info depth 5 score").empty());
    uci.send("stop");
    EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"), MIDDLE_GAME));
    uci.send("go depth 3");
    EXPECT_TRUE(legal_in(uci.next_line_starting("bestmove"), MIDDLE_GAME));
    uci.send("quit");
    EXPECT_EQ(uci.finish(), 0);
}

}  // namespace
}  // namespace torvex::testing
