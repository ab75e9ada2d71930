/*
 * Checks how a UCI "position" command sets up a game: where its moves lead, what is complained
 * about, and which position keys are kept for finding repetitions. position_after runs a line
 * through read_position on a fresh UciGame and returns the resulting FEN with the complaints. The
 * key test calls read_position itself, because it looks at the keys of one game after several
 * lines. Lines are given without the leading word "position".
 */
#include "uci/uci_position.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/fen_writer.hpp"
#include "board/starting_positions.hpp"
#include "uci/uci_words.hpp"

namespace torvex::testing {
namespace {

struct Outcome {
    std::string fen;
    std::vector<std::string> complaints;
};

Outcome position_after(const std::string& line, const std::string& fen_before = "") {
    auto game = std::make_unique<UciGame>();
    start_new_game(*game);
    if (!fen_before.empty()) {
        // Complaints about the earlier position are dropped; only those about `line` reach the
        // outcome.
        read_position(*game, split_words("fen " + fen_before));
    }
    Outcome outcome;
    outcome.complaints = read_position(*game, split_words(line));
    outcome.fen = write_fen(game->position);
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
    };
    for (const Case& c : cases) {
        const Outcome outcome = position_after(c.line);
        EXPECT_EQ(outcome.fen, c.fen) << c.line;
        EXPECT_TRUE(outcome.complaints.empty()) << c.line;
    }
}

TEST(UciPosition, IllegalMoveEndsTheListWhereItStands) {
    // Each list ends in g1f3, which would be legal after e7e5. A knight still on g1 shows that the
    // moves after the bad one were dropped too, not just the bad one.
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
    // The bishop on e2 shields the king on e1 from the rook on e7, so e2d3 would open the file.
    EXPECT_EQ(pinned.fen, "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1");
    EXPECT_EQ(pinned.complaints,
              std::vector<std::string>{"illegal move 'e2d3'; the moves from it on are ignored"});
    // A pawn that reaches the last rank must say what it becomes.
    const Outcome bare = position_after("fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1 moves b7b8 e8e7");
    EXPECT_EQ(bare.fen, "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(bare.complaints,
              std::vector<std::string>{"move 'b7b8' needs its promotion letter (q, r, b or n); the "
                                       "moves from it on are ignored"});
}

// The game since its last capture or pawn move is what a repetition can come back to.
TEST(UciPosition, KeysFollowTheGameSinceItsLastIrreversibleMove) {
    auto game = std::make_unique<UciGame>();
    start_new_game(*game);
    EXPECT_EQ(game->keys.size(), 1u);
    read_position(*game, split_words("startpos moves g1f3 g8f6 f3g1 f6g8"));
    // The starting position, and one key after each of the four knight moves.
    ASSERT_EQ(game->keys.size(), 5u);
    EXPECT_EQ(game->keys[0], game->keys[4]);  // the start again, white to move
    // Black is to move in both, but keys[1] has the white knight on f3 and keys[3] the black one
    // on f6.
    EXPECT_NE(game->keys[1], game->keys[3]);
    read_position(*game, split_words("startpos moves g1f3 g8f6 f3g1 f6g8 e2e4 e7e5 g1f3"));
    EXPECT_EQ(game->keys.size(), 2u);  // after e7e5, and after g1f3
    // Castling rights and the side to move are part of a position.
    read_position(*game, split_words("startpos moves e2e4 e7e5 e1e2 e8e7 e2e1 e7e8"));
    // The kings step out and return, so the pieces stand as after e7e5 with white to move again,
    // but both sides have lost their castling rights.
    EXPECT_NE(game->keys.front(), game->keys.back());
    EXPECT_EQ(game->keys.size(), 5u);
}

TEST(UciPosition, ABadPositionLeavesTheOldOneStanding) {
    // This is not the starting position, so a failed line that reset the game would show in the
    // FEN.
    const std::string before = "4k3/8/8/8/8/8/8/4K2R w K - 0 1";
    // The lines fail in turn on the side to move, a missing FEN, an unknown first word, and a
    // black king already attacked while white is to move.
    for (const char* line : {"fen 4k3/8/8/8/8/8/8/4K2R x K - 0 1", "fen", "startingpos",
                             "fen 4k3/8/8/8/8/8/4R3/4K3 w - - 0 1"}) {
        const Outcome outcome = position_after(line, before);
        EXPECT_EQ(outcome.fen, before) << line;
        EXPECT_EQ(outcome.complaints.size(), 1u) << line;
    }
}

}  // namespace
}  // namespace torvex::testing
