#include "engine/repetition.hpp"

#include <gtest/gtest.h>

#include "board/board_test_helpers.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "support/positions.hpp"

namespace torvex::testing {
namespace {

// Records every node of the tree below the current one, as the search does, and checks that the
// key kept from move to move is the key worked out afresh.
void expect_kept_keys(GameState& state, RepetitionWatch& watch, int depth, int& nodes) {
    generate_moves(state, 1);
    for (int index = state.ply_list_start[state.ply]; index < state.ply_list_start[state.ply + 1];
         ++index) {
        make_move(state, index);
        watch.repeats(state);
        watch.before_children(state);
        ++nodes;
        ASSERT_EQ(watch.key_at(state.ply), position_key(state))
            << "ply " << state.ply << " after " << state.move_list[index].from << "-"
            << state.move_list[index].to;
        if (depth > 1) {
            expect_kept_keys(state, watch, depth - 1, nodes);
        }
        unmake_move(state, index);
    }
}

// Castling both ways, double steps and en passant, promotions with and without a capture.
TEST(RepetitionWatch, KeyKeptByMovesIsTheKeyWorkedOutAfresh) {
    const char* const fens[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "7k/5b2/8/3pP3/8/1K6/8/8 w - d6 0 1",
    };
    for (const char* fen : fens) {
        GameState state = position_from_fen(fen);
        RepetitionWatch watch;
        watch.set_game({position_key(state)});
        int nodes = 0;
        expect_kept_keys(state, watch, 3, nodes);
        EXPECT_GT(nodes, 500) << fen;
    }
}

// The same position with another side to move, other castling rights or another en passant
// target is another position.
TEST(RepetitionWatch, KeyTellsTheRestOfThePositionApart) {
    const char* const fens[] = {
        "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1",
        "r3k2r/8/8/3pP3/8/8/8/R3K2R b KQkq - 0 1",
        "r3k2r/8/8/3pP3/8/8/8/R3K2R w Kkq d6 0 1",
        "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq - 0 1",
    };
    for (const char* first : fens) {
        for (const char* second : fens) {
            EXPECT_EQ(
                position_key(position_from_fen(first)) == position_key(position_from_fen(second)),
                first == second)
                << first << " / " << second;
        }
    }
}

// Plays the moves from the root as the search reaches them, and tells at each whether the watch
// finds it a repetition.
std::vector<bool> repeats_along(GameState& state, RepetitionWatch& watch,
                                const std::vector<std::string>& line) {
    std::vector<bool> found;
    for (const std::string& move : line) {
        const int index = find_move(state, move);
        EXPECT_NE(index, -1) << move;
        make_move(state, index);
        found.push_back(watch.repeats(state));
    }
    return found;
}

const char* const KNIGHTS_OUT = "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 2 2";
const char* const WHITE_KNIGHT_HOME = "rnbqkb1r/pppppppp/5n2/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 3 2";

TEST(RepetitionWatch, PositionsOfTheLineAndOfTheGameComeAgain) {
    const struct {
        const char* name;
        std::vector<const char*> game;  // FENs, the root last
        std::vector<std::string> line;
        std::vector<bool> repeats;
    } cases[] = {
        // Four plies bring the root back; the root is the oldest position the watch holds.
        {"the root", {START_FEN}, {"g1f3", "g8f6", "f3g1", "f6g8"}, {false, false, false, true}},
        {"a position of the line",
         {START_FEN},
         {"g1f3", "g8f6", "b1c3", "b8c6", "c3b1", "c6b8"},
         {false, false, false, false, false, true}},
        // The game's first position comes back at the first ply.
        {"the game's oldest position",
         {START_FEN, "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1", KNIGHTS_OUT,
          WHITE_KNIGHT_HOME},
         {"f6g8"},
         {true}},
    };
    for (const auto& c : cases) {
        std::vector<uint64_t> keys;
        for (const char* fen : c.game) {
            keys.push_back(position_key(position_from_fen(fen)));
        }
        GameState state = position_from_fen(c.game.back());
        RepetitionWatch watch;
        watch.set_game(keys);
        EXPECT_EQ(repeats_along(state, watch, c.line), c.repeats) << c.name;
    }
}

// The hundredth half-move without a capture or pawn move draws, counted from the FEN's count and
// through the game's positions; a pawn move starts the count again.
TEST(RepetitionWatch, TheFiftyMoveRuleDrawsAtTheHundredthQuietHalfMove) {
    const char* const rooks = "4k3/8/8/8/8/8/1R6/K6R w - - 0 1";
    const struct {
        const char* name;
        int game_positions;  // the root's position repeated as the game's
        int quiet_plies;
        std::vector<std::string> line;
        std::vector<bool> draws;
    } cases[] = {
        {"from the FEN's count", 1, 98, {"h1h2", "e8d8"}, {false, true}},
        {"through the game's positions", 3, 96, {"h1h2", "e8d8"}, {false, true}},
        {"short of it", 1, 97, {"h1h2", "e8d8"}, {false, false}},
    };
    for (const auto& c : cases) {
        GameState state = position_from_fen(rooks);
        RepetitionWatch watch;
        watch.set_game(std::vector<uint64_t>(static_cast<std::size_t>(c.game_positions), 1),
                       c.quiet_plies);
        EXPECT_EQ(repeats_along(state, watch, c.line), c.draws) << c.name;
    }
    GameState pawns = position_from_fen("4k3/8/8/8/8/8/P7/K7 w - - 0 1");
    RepetitionWatch watch;
    watch.set_game({position_key(pawns)}, 99);
    EXPECT_EQ(repeats_along(pawns, watch, {"a2a3", "e8d8"}), (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace torvex::testing
