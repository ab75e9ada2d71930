/*
 * Writes positions as FEN and checks the text against known lines, against a second reading and
 * after moves. The board comes from the squares, but castling rights and the en-passant target
 * depend on what was played, so the tests cover both fresh positions and ones reached by
 * make_move. The last two fields are written as 0 1 in all of these cases, even after moves.
 */
#include "board/fen_writer.hpp"

#include <gtest/gtest.h>

#include "board/fen.hpp"
#include "board/perft.hpp"
#include "board/starting_positions.hpp"
#include "board_test_helpers.hpp"
#include "support/positions.hpp"

namespace torvex::testing {
namespace {

TEST(WriteFen, BuiltInBoards) {
    const char* expected[STARTING_POSITION_COUNT] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        // The white king has castled: only black keeps its rights.
        "r1bqk2r/1pppbppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/RNBQ1RK1 w kq - 0 1",
        "r1bqkb1r/pppn1ppp/4pn2/3p2B1/2PP4/2N5/PP2PPPP/R2QKBNR w KQkq - 0 1",
        "rnbqk2r/ppp1bppp/4pn2/3p2B1/3PP3/2N5/PPP2PPP/R2QKBNR w KQkq - 0 1",
        "r1bqkbnr/pppp1ppp/2n5/4p3/2P5/2N5/PP1PPPPP/R1BQKBNR w KQkq - 0 1",
        "rnbqkb1r/ppppp1pp/5n2/5p2/2PP4/8/PP2PPPP/RNBQKBNR w KQkq - 0 1",
        "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/8/PPP2PPP/RNBQKB1R w KQkq - 0 1",
    };
    for (int position = 0; position < STARTING_POSITION_COUNT; ++position) {
        SCOPED_TRACE(position);
        GameState state = new_game_state();
        set_up_starting_position(state, position);
        const std::string fen = write_fen(state);
        EXPECT_EQ(fen, expected[position]);

        GameState read_back = new_game_state();
        ASSERT_EQ(read_fen(read_back, fen), "");
        EXPECT_EQ(read_back.board, state.board);
        // Equal boards don't prove equal rights or targets, which the board doesn't show; a
        // difference there can change the number of move sequences, so both states are counted
        // three plies deep.
        EXPECT_EQ(perft(read_back, 3), perft(state, 3));
    }
}

TEST(WriteFen, PositionsReadAndWrittenAgainAreTheSame) {
    // The texts hold partial rights, targets for either side and a position with neither. They all
    // end in 0 1, since other counters would not come back the same.
    for (const char* fen : {
             "r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 0 1",
             "r3k2r/8/8/8/3Pp3/8/8/R3K2R b Qk d3 0 1",
             "4k3/8/8/8/8/8/8/4K3 b - - 0 1",
             "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 1",
         }) {
        EXPECT_EQ(write_fen(position_from_fen(fen)), fen);
    }
}

TEST(WriteFen, MovesPlayedChangeTheTargetAndTheRights) {
    GameState state = new_game_state();
    make_move(state, find_move(state, "e2e4"));
    // Written at ply 1 without a rebase, so the text has to follow the current ply and not the
    // root.
    EXPECT_EQ(write_fen(state), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");

    state = position_from_fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    // The rook leaves h1 and comes back, yet white's K is gone for good because the square has
    // been touched. Black's king move takes both of black's rights, which leaves the single Q.
    make_move(state, find_move(state, "h1h2"));
    rebase_root(state);
    make_move(state, find_move(state, "e8d8"));
    rebase_root(state);
    make_move(state, find_move(state, "h2h1"));
    EXPECT_EQ(write_fen(state), "r2k3r/8/8/8/8/8/8/R3K2R b Q - 0 1");
}

}  // namespace
}  // namespace torvex::testing
