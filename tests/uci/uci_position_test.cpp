#include "uci/uci_position.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/fen_writer.hpp"
#include "engine/engine_state.hpp"
#include "uci/uci_words.hpp"

namespace torvex::testing {
namespace {

struct Outcome {
    std::string fen;
    std::vector<std::string> complaints;
};

Outcome position_after(const std::string& line, const std::string& fen_before = "") {
    auto state = std::make_unique<EngineState>();
    new_engine_game(*state, 0);
    if (!fen_before.empty()) {
        read_position(*state, split_words("fen " + fen_before));
    }
    Outcome outcome;
    outcome.complaints = read_position(*state, split_words(line));
    outcome.fen = write_fen(*state);
    return outcome;
}

TEST(UciPosition, MovesInFromToFormIncludingTheSpecialOnes) {
    struct Case {
        const char* line;
        const char* fen;
    };
    const Case cases[] = {
        {"startpos", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
        {"startpos moves e2e4 d7d5 e4e5 f7f5",
         "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 1"},
        {"startpos moves e2e4 d7d5 e4e5 f7f5 e5f6",
         "rnbqkbnr/ppp1p1pp/5P2/3p4/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"},
        {"fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1 moves e1g1 e8c8",
         "2kr3r/8/8/8/8/8/8/R4RK1 w - - 0 1"},
        {"fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1 moves b7b8n", "1N2k3/8/8/8/8/8/8/4K3 b - - 0 1"},
        {"fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1 moves b7b8Q", "1Q2k3/8/8/8/8/8/8/4K3 b - - 0 1"},
        {"fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1 moves b7b8", "1Q2k3/8/8/8/8/8/8/4K3 b - - 0 1"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = position_after(c.line);
        EXPECT_EQ(outcome.fen, c.fen) << c.line;
        EXPECT_TRUE(outcome.complaints.empty()) << c.line;
    }
}

TEST(UciPosition, IllegalMoveEndsTheListWhereItStands) {
    const char* cases[] = {
        "startpos moves e2e4 e7e5 e1g1 g1f3",  // castling through pieces
        "startpos moves e2e4 e7e5 e4e5 g1f3",  // a pawn blocked
        "startpos moves e2e4 e7e5 zz99 g1f3",  // not a move at all
    };
    for (const char* line : cases) {
        const Outcome outcome = position_after(line);
        EXPECT_EQ(outcome.fen, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 1")
            << line;
        ASSERT_EQ(outcome.complaints.size(), 1u) << line;
    }
    // A move that leaves the own king attacked is no move either.
    const Outcome pinned = position_after("fen 4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1 moves e2d3", "");
    EXPECT_EQ(pinned.fen, "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1");
    EXPECT_EQ(pinned.complaints,
              std::vector<std::string>{"illegal move 'e2d3'; the moves from it on are ignored"});
}

TEST(UciPosition, ABadPositionLeavesTheOldOneStanding) {
    const std::string before = "4k3/8/8/8/8/8/8/4K2R w K - 0 1";
    for (const char* line : {"fen 4k3/8/8/8/8/8/8/4K2R x K - 0 1", "fen", "startingpos",
                             "fen 4k3/8/8/8/8/8/4R3/4K3 w - - 0 1"}) {
        const Outcome outcome = position_after(line, before);
        EXPECT_EQ(outcome.fen, before) << line;
        EXPECT_EQ(outcome.complaints.size(), 1u) << line;
    }
}

}  // namespace
}  // namespace torvex::testing
