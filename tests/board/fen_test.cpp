/*
 * Reads positions from FEN text and checks the state they leave, or the complaint when the text is
 * bad. read_fen returns an empty string on success and a message otherwise, and a refused text
 * must not change the state at all. Good texts are compared with a state built by hand or with
 * single fields of it.
 */
#include "board/fen.hpp"

#include <gtest/gtest.h>

#include "board/position_setup.hpp"
#include "support/positions.hpp"

namespace torvex::testing {
namespace {

TEST(ReadFen, SetsThePositionAsTheEditorWould) {
    GameState state = new_game_state();
    ASSERT_EQ(read_fen(state, "r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 3 20"), "");

    GameState expected = new_game_state();
    // The border around the 64 squares has to keep OFF_BOARD, so the whole board is filled with it
    // first and the playable squares are emptied after.
    expected.board.fill(OFF_BOARD);
    for (int rank = 1; rank <= 8; ++rank) {
        for (int file = 1; file <= 8; ++file) {
            expected.board[make_square(file, rank)] = EMPTY;
        }
    }
    expected.board[SQUARE_A8] = expected.board[SQUARE_H8] = -ROOK;
    expected.board[SQUARE_E8] = -KING;
    // d5 and e5, as 10 * (rank + 1) + file gives 64 and 65.
    expected.board[64] = -PAWN;
    expected.board[65] = PAWN;
    expected.board[SQUARE_A1] = expected.board[SQUARE_H1] = ROOK;
    expected.board[SQUARE_E1] = KING;
    PositionSetup setup;
    setup.side_to_move = WHITE;
    // File 4 is the d-file, for the target d6.
    setup.en_passant_file = 4;
    // Only the rights missing from "Kq" are switched off; the other two stay at the setup's
    // defaults.
    setup.white_queen_side = false;
    setup.black_king_side = false;
    // The pieces must be on the board before this call, as the setup doesn't name them.
    establish_position(expected, setup);

    EXPECT_EQ(state, expected);
    // The target is the square passed over, d6: 10 * 7 + 4 = 74.
    EXPECT_EQ(state.ep_target[0], 74);
    // Castling rights live in the touch counts: h1 is untouched because white may castle king
    // side, while a1 counts as touched because the Q is missing.
    EXPECT_EQ(state.touch_count[SQUARE_H1], 0);
    EXPECT_EQ(state.touch_count[SQUARE_A1], 1);
    // The counters 3 and 20 in the text do not reach the state's own count of moves.
    EXPECT_EQ(state.half_move_count, 0);
}

TEST(ReadFen, AcceptsFourFieldsAndBlackToMove) {
    GameState state = new_game_state();
    ASSERT_EQ(read_fen(state, "4k3/8/8/8/3Pp3/8/8/4K3 b - d3"), "");
    EXPECT_EQ(state.side_to_move, BLACK);
    EXPECT_EQ(state.ep_target[0], 44);
    // One pawn each, so the balance is level.
    EXPECT_EQ(state.material_balance[0], 0);
}

TEST(ReadFen, RefusesBadTextAndLeavesTheStateAlone) {
    struct BadFen {
        const char* fen;
        const char* complaint;  // part of the message
    };
    // Ranks are counted square by square: 3K3 makes 7 and 4K4 makes 9, while a 9 is refused as a
    // letter before any sum. A slash at the end opens a ninth rank. An en-passant target must fit
    // the side to move: e3 is refused with white to move and e6 with black.
    const BadFen cases[] = {
        {"", "4 or 6 fields"},
        {"4k3/8/8/8/8/8/8/4K3 w -", "4 or 6 fields"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0", "4 or 6 fields"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1 x", "4 or 6 fields"},
        {"4k3/8/8/8/8/8/8/3K3 w - -", "rank 1 does not add up to 8"},
        {"4k3/8/8/8/8/8/8/4K4 w - -", "rank 1 does not add up to 8"},
        {"4k3/9/8/8/8/8/8/4K3 w - -", "unknown letter '9'"},
        {"4k3/8/8/8/8/8/8 w - -", "7 ranks"},
        {"4k3/8/8/8/8/8/8/8/4K3 w - -", "more than 8 ranks"},
        {"4k3/8/8/8/8/8/8/4K3/ w - -", "more than 8 ranks"},
        {"4k3/8/8/8/8/8/8/4X3 w - -", "unknown letter 'X'"},
        {"8/8/8/8/8/8/8/4K3 w - -", "exactly one king"},
        {"4k3/8/8/8/8/8/8/3KK3 w - -", "exactly one king"},
        {"4k3/8/8/8/8/8/8/3PK3 w - -", "pawn on rank 1"},
        {"3pk3/8/8/8/8/8/8/4K3 w - -", "pawn on rank 8"},
        {"4k3/8/8/8/8/8/8/4K3 x - -", "side to move"},
        {"4k3/8/8/8/8/8/8/4K3 W - -", "side to move"},
        {"4k3/8/8/8/8/8/8/4K3 w KX -", "castling"},
        {"4k3/8/8/8/8/8/8/4K3 w KK -", "castling"},
        {"4k3/8/8/8/8/8/8/4K3 w -K -", "castling"},
        {"4k3/8/8/8/8/8/8/4K3 w - e3", "en-passant"},
        {"4k3/8/8/8/8/8/8/4K3 b - e6", "en-passant"},
        {"4k3/8/8/8/8/8/8/4K3 w - i6", "en-passant"},
        {"4k3/8/8/8/8/8/8/4K3 w - e", "en-passant"},
        {"4k3/8/8/8/8/8/8/4K3 w - - x 1", "move counters"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 -1", "move counters"},
    };
    for (const BadFen& c : cases) {
        GameState state = new_game_state();
        // A mark that a new state doesn't have. Without it, a reader that reset the state before
        // refusing the text would go unnoticed.
        state.best_line[0][0] = {35, 55};
        const GameState before = state;
        const std::string error = read_fen(state, c.fen);
        EXPECT_NE(error.find(c.complaint), std::string::npos) << c.fen << " -> " << error;
        EXPECT_EQ(state, before) << c.fen;
    }
}

// The messages go to the user's terminal: what they quote of the text shows control bytes
// escaped and stays short, whatever the field held.
TEST(ReadFen, MessagesQuoteFieldsEscapedAndCut) {
    const std::string long_field(1000, 'K');
    struct Quoting {
        std::string fen;
        std::string quoted;
    };
    // The expected texts hold a real backslash, as the message shows it. The literal with x9b is
    // split in two because a hex escape takes in every hex digit after it and would swallow the 2.
    // The last field is cut to its first 40 characters before the dots.
    const Quoting cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w \x1b[2J\x07 -", "'\\x1b[2J\\x07'"},
        {"4k3/8/8/8/8/8/8/4K3 \x9b"
         "2J - -",
         "'\\x9b2J'"},
        {"4k3/8/8/8/8/8/8/4K\x7f w - -", "'\\x7f'"},
        {"4k3/8/8/8/8/8/8/4K3 w - \x1b]0;x\x07", "'\\x1b]0;x\\x07'"},
        {"4k3/8/8/8/8/8/8/4K3 w " + long_field + " -", "'" + long_field.substr(0, 40) + "...'"},
    };
    for (const Quoting& c : cases) {
        GameState state = new_game_state();
        const std::string error = read_fen(state, c.fen);
        EXPECT_NE(error.find(c.quoted), std::string::npos) << error;
        EXPECT_LT(error.size(), 120U) << error;
        for (const char byte : error) {
            // A byte above 0x7f fails either way: as a signed char it is negative and below 0x20,
            // as an unsigned one it is too large.
            EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << error;
        }
    }
}

}  // namespace
}  // namespace torvex::testing
