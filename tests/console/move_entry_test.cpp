/*
 * Feeds typed lines to try_player_move and checks what comes back, what is shown, spoken and
 * printed, and what happens to the position. A line can be read as from and to squares or as
 * standard notation, and some lines fit both. A line that names no single move puts its refusal in
 * the returned entry and leaves the screen alone, while a move that would expose the king is
 * refused on the screen. A move that is played goes on to the game record and may be spoken.
 * Tables hold the cases, and each case starts from a fresh position, console and record.
 */
#include "console/move_entry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex {
namespace {

using testing::position_from_fen;
using testing::ScriptedConsole;
using testing::START_FEN;

constexpr const char* PROMOTION_FEN = "r6k/1P6/8/8/8/8/8/2K5 w - - 0 1";

struct MoveEntryCase {
    const char* fen;
    const char* input;  // as typed
    // 1 when the move is to be played, 0 when the line is to be turned down.
    int result;
    const char* output;
    // Squares count from 21 for a1, one more per file and ten more per rank, so e4 is 21 + 4 + 30
    // = 55 and e2 is 35.
    int square;  // a square to look at afterwards (0: none)
    // Black pieces are negative, as in -ROOK.
    int piece;   // what must stand there
};

class MoveEntryTable : public ::testing::TestWithParam<MoveEntryCase> {};

TEST_P(MoveEntryTable, PlaysOnlyTheMoveTyped) {
    const MoveEntryCase& c = GetParam();
    GameState state = position_from_fen(c.fen);
    ScriptedConsole scripted;
    GameRecord record(scripted.console());
    EXPECT_EQ(try_player_move(state, scripted.console(), record, c.input).played, c.result == 1);
    // For a line that is turned down this is empty, because the refusal text travels in the
    // returned entry.
    EXPECT_EQ(scripted.transcript(), c.output);
    if (c.square != 0) {
        EXPECT_EQ(state.board[c.square], c.piece);
    }
}

// Rows that are turned down look at e2 (35) to see the pawn still there. A promotion without a
// letter, or with a K, makes a queen, and letters after a complete move such as ZZZ are ignored.
// Castling rows look at the rook's new square, since the king's move is already in the text. The
// en passant row looks at d5 (64), which must be empty although the pawn landed on d6. In the last
// row the small b can only be a file, so b2d3 is the knight's move even though two bishops also
// reach d3.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveEntryTable,
    ::testing::Values(
        MoveEntryCase{START_FEN, "E2E4", 1, " Your Move: Pe2-e4  \n", 55, PAWN},
        MoveEntryCase{START_FEN, "E2-E4", 0, "", 35, PAWN},
        MoveEntryCase{START_FEN, "E2 E4", 0, "", 35, PAWN},
        MoveEntryCase{START_FEN, "E2E", 0, "", 35, PAWN},
        MoveEntryCase{START_FEN, "I2I4", 0, "", 0, 0},
        MoveEntryCase{START_FEN, "E9E1", 0, "", 0, 0},
        MoveEntryCase{START_FEN, "E2E4ZZZ", 1, " Your Move: Pe2-e4  \n", 55, PAWN},
        MoveEntryCase{START_FEN, "G1F3", 1, " Your Move: Ng1-f3  \n", 46, KNIGHT},
        MoveEntryCase{PROMOTION_FEN, "B7A8", 1, " Your Move: Pb7xa8Q  \n", 91, QUEEN},
        MoveEntryCase{PROMOTION_FEN, "B7A8Q", 1, " Your Move: Pb7xa8Q  \n", 91, QUEEN},
        MoveEntryCase{PROMOTION_FEN, "B7A8N", 1, " Your Move: Pb7xa8N  \n", 91, KNIGHT},
        MoveEntryCase{PROMOTION_FEN, "B7A8B", 1, " Your Move: Pb7xa8B  \n", 91, BISHOP},
        MoveEntryCase{PROMOTION_FEN, "B7A8R", 1, " Your Move: Pb7xa8R  \n", 91, ROOK},
        MoveEntryCase{PROMOTION_FEN, "B7A8K", 1, " Your Move: Pb7xa8Q  \n", 91, QUEEN},
        MoveEntryCase{PROMOTION_FEN, "B7B8N", 1, " Your Move: Pb7-b8N  \n", 92, KNIGHT},
        MoveEntryCase{"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "E1G1", 1, " Your Move: Ke1-g1  \n",
                      SQUARE_F1, ROOK},
        MoveEntryCase{"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "E8C8", 1, " Your Move: Ke8-c8  \n",
                      SQUARE_D8, -ROOK},
        MoveEntryCase{"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "E5D6", 1, " Your Move: Pe5xd6  \n", 64,
                      EMPTY},
        // Standard notation, in either case when it reads only one way.
        MoveEntryCase{START_FEN, "e2e4", 1, " Your Move: Pe2-e4  \n", 55, PAWN},
        MoveEntryCase{START_FEN, "Nf3", 1, " Your Move: Ng1-f3  \n", 46, KNIGHT},
        MoveEntryCase{START_FEN, "NC3", 1, " Your Move: Nb1-c3  \n", 43, KNIGHT},
        MoveEntryCase{START_FEN, "d4", 1, " Your Move: Pd2-d4  \n", 54, PAWN},
        MoveEntryCase{START_FEN, "Nf3+!", 1, " Your Move: Ng1-f3  \n", 46, KNIGHT},
        MoveEntryCase{START_FEN, "Nf4", 0, "", 0, 0},
        MoveEntryCase{PROMOTION_FEN, "bxa8=N", 1, " Your Move: Pb7xa8N  \n", 91, KNIGHT},
        MoveEntryCase{PROMOTION_FEN, "b8", 1, " Your Move: Pb7-b8Q  \n", 92, QUEEN},
        MoveEntryCase{"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "0-0-0", 1, " Your Move: Ke1-c1  \n",
                      SQUARE_D1, ROOK},
        MoveEntryCase{"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "O-O", 1, " Your Move: Ke8-g8  \n",
                      SQUARE_F8, -ROOK},
        // A bishop told apart by its rank begins with what reads as a square, b1 or b5.
        MoveEntryCase{"4k3/8/8/2B5/8/8/8/2B1K3 w - - 0 1", "B1e3", 1, " Your Move: Bc1-e3  \n", 45,
                      BISHOP},
        MoveEntryCase{"4k3/8/8/2B5/8/8/8/2B1K3 w - - 0 1", "B5E3+", 1, " Your Move: Bc5-e3  \n", 45,
                      BISHOP},
        MoveEntryCase{"4k3/8/8/8/2B5/8/1NB5/4K3 w - - 0 1", "b2d3", 1, " Your Move: Nb2-d3  \n", 44,
                      KNIGHT}));

// The screen's refusal of a line that names no move, or more than one.
TEST(MoveEntry, RefusalNamesEveryMoveAnAmbiguousLineMayMean) {
    // The choices are written in the shortest notation that tells them apart. For QB2 the queen on
    // c1 needs only its file and the one on a3 only its rank, but the one on a1 shares its file
    // with one and its rank with the other, so it needs both. With a capital B, B2d3 may mean the
    // bishop on the second rank or the knight on b2.
    const struct {
        const char* fen;
        const char* input;
        const char* refusal;
    } cases[] = {
        {START_FEN, "e2e5", " Illegal move or unknown Command"},
        {START_FEN, "XX", " Illegal move or unknown Command"},
        {"4k3/8/8/4B3/8/2p5/1P6/4K3 w - - 0 1", "BXC3", " Ambiguous: Bxc3 or bxc3"},
        {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "Nd2", " Ambiguous: Nbd2 or Nfd2"},
        {"7k/8/8/8/8/Q7/8/Q1Q4K w - - 0 1", "QB2", " Ambiguous: Qa1b2+, Qcb2+ or Q3b2+"},
        {"4k3/8/8/8/2B5/8/1NB5/4K3 w - - 0 1", "B2d3", " Ambiguous: B2d3 or Nd3"},
    };
    for (const auto& c : cases) {
        GameState state = position_from_fen(c.fen);
        const Board board_before = state.board;
        ScriptedConsole scripted;
        GameRecord record(scripted.console());
        const MoveEntry entry = try_player_move(state, scripted.console(), record, c.input);
        EXPECT_FALSE(entry.played);
        EXPECT_EQ(entry.refusal, c.refusal) << c.input;
        // The refusal is handed to the caller and must not be shown here as well.
        EXPECT_EQ(scripted.transcript(), "");
        EXPECT_EQ(state.board, board_before);
    }
}

struct RefusedMoveCase {
    const char* fen;
    const char* input;
    const char* output;
};

class RefusedMove : public ::testing::TestWithParam<RefusedMoveCase> {};

TEST_P(RefusedMove, NamesTheAttackedKingAndLeavesThePositionAsItWas) {
    const RefusedMoveCase& c = GetParam();
    GameState state = position_from_fen(c.fen);
    // A value that stands out: if trying the move changed last_made_move without putting it back,
    // the check for 7 below would fail.
    state.last_made_move = 7;
    const GameState before = state;
    ScriptedConsole scripted;
    GameRecord record(scripted.console());
    // With the printer on, an empty printer text shows that the refused move was not recorded;
    // with it off, the text would be empty anyway.
    state.print_to_printer = true;

    EXPECT_FALSE(try_player_move(state, scripted.console(), record, c.input).played);
    EXPECT_EQ(scripted.transcript(), c.output);
    EXPECT_EQ(scripted.printer_text(), "");
    EXPECT_EQ(state.board, before.board);
    EXPECT_EQ(state.side_to_move, before.side_to_move);
    EXPECT_EQ(state.white_king_square, before.white_king_square);
    EXPECT_EQ(state.black_king_square, before.black_king_square);
    EXPECT_EQ(state.touch_count, before.touch_count);
    EXPECT_EQ(state.half_move_count, before.half_move_count);
    EXPECT_EQ(state.last_made_move, 7);
    EXPECT_EQ(state.ply, 0);
}

// The square named is the king's after the move: e1 when the pinned bishop leaves the file, but f1
// or d7 when the king itself steps into the attack.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedMove,
    ::testing::Values(RefusedMoveCase{"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "E2D3",
                                      " Not played: Be2-d3   White king on e1 would be checked\n"},
                      RefusedMoveCase{"4k3/5r2/8/8/8/8/8/4K3 w - - 0 1", "E1F1",
                                      " Not played: Ke1-f1   White king on f1 would be checked\n"},
                      RefusedMoveCase{
                          "4k3/8/8/8/8/8/8/3RK3 b - - 0 1", "E8D7",
                          " Not played: Ke8-d7   Black king on d7 would be checked\n"}));

// Only the move taken is said here; the command loop says the refusals.
TEST(MoveEntry, SaysTheMoveTakenBriefly) {
    // The second value switches the spoken echo of the player's own move.
    const Wording anna{FileNames::Anna, true};
    const Wording no_echo{FileNames::Letters, false};
    const struct {
        const char* fen;
        const char* input;
        std::vector<std::string> spoken;
        // Rows that leave this out get the default wording, which says the files as letters and
        // does echo the move.
        Wording wording = {};
        bool two_players = false;
    } cases[] = {
        {START_FEN, "E2E4", {"e2 e4"}},
        {START_FEN, "G1F3", {"Gustav 1 Felix 3"}, anna},
        {START_FEN, "E2E4", {}, no_echo},
        // With two players nobody else tells the other player the move.
        {START_FEN, "E2E4", {"e2 e4"}, no_echo, true},
        {PROMOTION_FEN, "B7A8N", {"b7 a8 knight"}},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "E1C1", {"e1 c1"}},
        {"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "E2D3", {}},
        {START_FEN, "E2E5", {}},
    };
    for (const auto& c : cases) {
        GameState state = position_from_fen(c.fen);
        state.wording = c.wording;
        state.player_vs_player = c.two_players;
        ScriptedConsole scripted;
        GameRecord record(scripted.console());
        // The entry is not looked at, as only the spoken text matters here. Captures and castling
        // are said just by their two squares, and a promotion adds the piece.
        try_player_move(state, scripted.console(), record, c.input);
        EXPECT_EQ(scripted.spoken(), c.spoken) << c.input;
    }
}

TEST(MoveEntry, AcceptedMoveGoesToTheGameRecord) {
    GameState state = position_from_fen(START_FEN);
    ScriptedConsole scripted;
    GameRecord record(scripted.console());
    state.print_to_printer = true;
    ASSERT_TRUE(try_player_move(state, scripted.console(), record, "E2E4").played);
    // The printed move has no letter for the pawn, unlike " Pe2-e4" on the screen, and no line
    // break follows it yet.
    EXPECT_EQ(scripted.printer_text(), "  1.    e2-e4\t");
}

// A move played one ply above the root must end up in the root's list, where a later list made
// at ply 1 cannot overwrite it before it is taken back.
TEST(MoveEntry, MoveTypedAfterAnotherLiesInTheRootList) {
    GameState state = position_from_fen(START_FEN);
    ScriptedConsole scripted;
    GameRecord record(scripted.console());
    ASSERT_TRUE(try_player_move(state, scripted.console(), record, "E2E4").played);
    ASSERT_TRUE(try_player_move(state, scripted.console(), record, "E7E5").played);
    EXPECT_EQ(state.ply, 1);
    // The list for ply 1 begins at ply_list_start[1], so a smaller index lies in the root's part
    // of the array.
    EXPECT_LT(state.last_made_move, state.ply_list_start[1]);
    // 85 is e7: 21 + 4 + 60. The entry is therefore black's reply and not white's first move.
    EXPECT_EQ(state.move_list[state.last_made_move].from, 85);
}

}  // namespace
}  // namespace torvex
