/*
 * Tests how a recorded game is judged drawn, mated or still in play. game_of turns a FEN and
 * coordinate moves into a PgnGame, which goes to game_outcome for the ending or to pgn_lines for
 * the written text.
 */
#include "console/draw_rules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/pgn_file.hpp"
#include "support/positions.hpp"

namespace torvex::testing {
namespace {

int square_named(const std::string& name) {
    return make_square(name[0] - 'a' + 1, name[1] - '0');
}

// The quiet half-moves before the start travel in their own field, apart from the counter inside
// the FEN. A move with a fifth character promotes to a queen, whatever that character is.
PgnGame game_of(const std::string& fen, const std::vector<std::string>& moves, int quiet = 0) {
    PgnGame game{fen, "2024.03.09", {}, quiet, {}};
    for (const std::string& move : moves) {
        game.moves.push_back({square_named(move.substr(0, 2)), square_named(move.substr(2, 2)),
                              move.size() > 4 ? QUEEN : 0, false});
    }
    return game;
}

const std::vector<std::string> KNIGHTS_OUT_AND_BACK{"g1f3", "g8f6", "f3g1", "f6g8"};

std::vector<std::string> times(const std::vector<std::string>& moves, int count) {
    std::vector<std::string> all;
    for (int k = 0; k < count; ++k) {
        all.insert(all.end(), moves.begin(), moves.end());
    }
    return all;
}

// The starting position counts as the first sighting, so one knight tour makes two and a second
// makes the third. With 98 quiet half-moves behind the start, one more gives 99 and two give 100;
// a pawn move drops the count to zero. Mate on the hundredth half-move wins over the draw.
TEST(DrawRules, EachRuleDrawsAtItsMomentAndNotBefore) {
    const std::string rook_ending = "4k3/8/8/8/8/8/R7/4K3 w - - 0 1";
    const struct {
        const char* name;
        std::string fen;
        std::vector<std::string> moves;
        int quiet;
        Ending expected;
    } cases[] = {
        {"the start seen twice", START_FEN, KNIGHTS_OUT_AND_BACK, 0, Ending::InPlay},
        {"the start seen three times", START_FEN, times(KNIGHTS_OUT_AND_BACK, 2), 0,
         Ending::Repetition},
        // After e2e4 the castling rights of the start are gone once the king has stepped out
        // and back: the same board is another position.
        {"castling rights lost in between",
         "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
         {"e1e2", "e8e7", "e2e1", "e7e8", "e1e2", "e8e7", "e2e1", "e7e8"},
         0,
         Ending::InPlay},
        {"ninety-nine quiet half-moves", rook_ending, {"a2a3"}, 98, Ending::InPlay},
        {"a hundred quiet half-moves", rook_ending, {"a2a3", "e8d8"}, 98, Ending::FiftyMoves},
        {"a pawn move starts the count again",
         "4k3/8/8/8/8/8/P7/4K3 w - - 0 1",
         {"a2a3", "e8d8"},
         98,
         Ending::InPlay},
        {"a mate on the hundredth half-move",
         "k7/8/1K6/8/8/8/8/7R b - - 0 1",
         {"a8b8", "h1h8"},
         98,
         Ending::Checkmate},
        {"the last rook taken",
         "4k3/8/8/8/8/8/3r4/4K3 w - - 0 1",
         {"e1d2"},
         0,
         Ending::NoMatingMaterial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game_outcome(game_of(c.fen, c.moves, c.quiet)).ending, c.expected);
    }
}

TEST(DrawRules, TheFenTagKeepsTheQuietHalfMovesThatLedToTheStart) {
    const std::vector<std::string> lines =
        pgn_lines(game_of("4k3/8/8/8/8/8/R7/4K3 w - - 0 1", {"a2a3", "e8d8"}, 98), "?");
    // The FEN passed in says 0 quiet half-moves, but the field says 98: the tag must show 98, and
    // the two moves then reach 100 and draw.
    EXPECT_EQ(lines.at(6), "[Result \"1/2-1/2\"]");
    EXPECT_EQ(lines.at(8), "[FEN \"4k3/8/8/8/8/8/R7/4K3 w - - 98 1\"]");
    EXPECT_EQ(lines.at(lines.size() - 2), "1. Ra3 Kd8 1/2-1/2");
}

}  // namespace
}  // namespace torvex::testing
