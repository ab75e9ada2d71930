// What a "go" asks for beyond its limits: the root moves to search, a mate to look for, a search
// that waits for "ponderhit"; and the promotion piece of the move played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uci/uci_test_driver.hpp"

namespace torvex::testing {
namespace {

// The first move of the last info line with a pv, "" when there is none.
std::string last_pv_move(UciDriver& uci) {
    std::string move;
    for (const std::string& line : uci.lines()) {
        const auto at = line.find(" pv ");
        if (line.rfind("info depth", 0) == 0 && at != std::string::npos) {
            move = line.substr(at + 4, line.find(' ', at + 4) - at - 4);
        }
    }
    return move;
}

// Each promotion piece, for either side, is played and reported as the one searched.
TEST(UciGoOptions, ThePromotionSearchedIsTheOnePlayedAndReported) {
    const struct {
        const char* fen;
        const char* square_move;
    } sides[] = {{"8/P6k/8/8/8/8/6K1/8 w - - 0 1", "a7a8"},
                 {"8/6k1/8/8/8/8/p6K/8 b - - 0 1", "a2a1"}};
    for (const auto& side : sides) {
        for (const char piece : {'q', 'r', 'b', 'n'}) {
            const std::string move = side.square_move + std::string(1, piece);
            SCOPED_TRACE(move);
            UciDriver uci;
            uci.send(std::string("position fen ") + side.fen);
            uci.send("go depth 3 searchmoves " + move);
            EXPECT_EQ(uci.next_line_starting("bestmove"), "bestmove " + move);
            EXPECT_EQ(last_pv_move(uci), move);
        }
    }
    // Unrestricted, the rook promotion scores best here from the first iteration on.
    UciDriver uci;
    uci.send("position fen 8/2k5/8/2n5/8/3n4/2p3P1/R5K1 b - - 1 40");
    uci.send("go depth 3");
    const std::string bestmove = uci.next_line_starting("bestmove");
    EXPECT_EQ(bestmove, "bestmove " + last_pv_move(uci));
    for (const std::string& line : uci.lines()) {
        EXPECT_EQ(line.find("info string"), std::string::npos) << line;
    }
}

TEST(UciGoOptions, SearchmovesKeepsTheRootToTheMovesNamed) {
    UciDriver uci;
    uci.send("position startpos");
    uci.send("go searchmoves a2a3 h2h4 depth 4");
    const std::string bestmove = uci.next_line_starting("bestmove");
    EXPECT_TRUE(bestmove == "bestmove a2a3" || bestmove == "bestmove h2h4") << bestmove;
    for (const std::string& line : uci.lines()) {
        const auto at = line.find(" pv ");
        if (at != std::string::npos) {
            const std::string first = line.substr(at + 4, 4);
            EXPECT_TRUE(first == "a2a3" || first == "h2h4") << line;
        }
    }
    uci.send("go depth 2 searchmoves e2e5 e7e5");
    EXPECT_EQ(uci.next_line_starting("info string"),
              "info string go: 'searchmoves' names no legal move; every move is searched");
    EXPECT_NE(uci.next_line_starting("bestmove"), "");
    uci.send("go depth 1 searchmoves");
    EXPECT_EQ(uci.next_line_starting("info string"),
              "info string go: 'searchmoves' names no move; every move is searched");
    EXPECT_NE(uci.next_line_starting("bestmove"), "");
}

// "go mate" ends by itself: at the mate, or once the depth that would show it is searched.
TEST(UciGoOptions, GoMateEndsAtTheMateOrAtItsDepth) {
    UciDriver uci;
    uci.send("position fen r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 1");
    uci.send("go mate 2");
    EXPECT_NE(uci.next_line_starting("info depth").find(" score "), std::string::npos);
    EXPECT_EQ(uci.next_line_starting("bestmove"), "bestmove d5f6");
    EXPECT_NE(uci.lines()[uci.lines().size() - 2].find(" score mate 2 "), std::string::npos);
    uci.send("position startpos");
    uci.send("go mate 2");
    EXPECT_NE(uci.next_line_starting("info depth 4 "), "");
    EXPECT_NE(uci.next_line_starting("bestmove"), "");
    for (const std::string& line : uci.lines()) {
        EXPECT_NE(line.rfind("info depth 5 ", 0), 0u) << line;
    }
}

TEST(UciGoOptions, GoPonderSearchesFromPonderhitAndAStopGetsAMoveAtOnce) {
    UciDriver uci;
    uci.send("position startpos moves e2e4");
    uci.send("go ponder depth 2");
    EXPECT_EQ(uci.next_line_starting("info string"),
              "info string go ponder: Torvex does not think on the opponent's time; the search "
              "begins at 'ponderhit', and 'stop' gets a move at once");
    uci.send("isready");
    EXPECT_EQ(uci.next_line_starting("readyok"), "readyok");
    for (const std::string& line : uci.lines()) {
        EXPECT_NE(line.rfind("info depth", 0), 0u) << line;
    }
    uci.send("ponderhit");
    EXPECT_NE(uci.next_line_starting("info depth 2 "), "");
    EXPECT_NE(uci.next_line_starting("bestmove"), "");

    uci.send("go ponder wtime 1000 btime 1000");
    uci.send("stop");
    EXPECT_NE(uci.next_line_starting("bestmove"), "");
    uci.send("ponderhit");
    EXPECT_EQ(uci.next_line_starting("info string ponderhit"),
              "info string ponderhit: no 'go ponder' is waiting");
}

// All that is wrong with one "go" is told in one line.
TEST(UciGoOptions, TheFaultsOfAGoAreToldInOneLine) {
    UciDriver uci;
    uci.send("position startpos");
    uci.send("go wtime abc btime 5 depth 0 frobnicate");
    EXPECT_NE(uci.next_line_starting("bestmove"), "");
    std::vector<std::string> notes;
    for (const std::string& line : uci.lines()) {
        if (line.rfind("info string", 0) == 0) {
            notes.push_back(line);
        }
    }
    EXPECT_EQ(notes, std::vector<std::string>{
                         "info string go: 'depth' of 0 needs a whole number above 0; depth 1 is "
                         "searched; go: 'frobnicate' is not supported and is ignored; go: "
                         "'wtime' needs a whole number; the shortest search is made"});
}

}  // namespace
}  // namespace torvex::testing
