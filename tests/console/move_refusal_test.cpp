/*
 * Checks the reasons given when a typed move is turned down. Every line goes through
 * try_player_move, and the reason is read from the entry it returns, in one form for the screen
 * and one for speech. With the default wording the two forms are the same; with other file names
 * the spoken one changes. The position must come out of a refusal unaltered.
 */
#include "console/move_refusal.hpp"

#include <gtest/gtest.h>

#include "console/move_entry.hpp"
#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex::testing {
namespace {

struct ReasonCase {
    const char* fen;
    const char* line;
    const char* reason;
};

// Notation and squares lead to the same reason: Qh5 and d1h5 both name the pawn on e2, because
// there is just one queen to speak of. When no piece of the kind could be meant, as for Nf4, the
// reason speaks of the kind. An unknown command is quoted with its unprintable bytes as question
// marks and cut after 20 characters, so that it cannot disturb the screen. Castling to the queen
// side needs b1 empty too, although the king does not cross it.
const ReasonCase REASON_CASES[] = {
    {START_FEN, "e3e4", "Illegal move: there is no piece on e3"},
    {START_FEN, "e7e5", "Illegal move: e7 holds a black pawn, and it is white's move"},
    {START_FEN, "e2e5", "Illegal move: the pawn on e2 cannot move to e5"},
    {START_FEN, "e2d3", "Illegal move: the pawn on e2 can move to d3 only to take a piece"},
    {START_FEN, "g1g3", "Illegal move: the knight on g1 cannot move to g3"},
    {START_FEN, "d1h5",
     "Illegal move: the way of the queen on d1 to h5 is blocked by the pawn on e2"},
    {START_FEN, "d1d2", "Illegal move: d2 holds your own pawn"},
    {"4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1", "e2e4",
     "Illegal move: the pawn on e2 is blocked by the knight on e3"},
    {START_FEN, "Nf4", "Illegal move: no knight can move to f4"},
    {START_FEN, "Qh5",
     "Illegal move: the way of the queen on d1 to h5 is blocked by the pawn on e2"},
    {START_FEN, "O-O", "Illegal move: castling is not allowed here: f1 is not empty"},
    {START_FEN, "xyz", "Unknown command: xyz"},
    {START_FEN, "x\x1b[2Jy\xff and a good deal more", "Unknown command: x?[2Jy? and a good d"},
    {START_FEN, "e2e2", "Illegal move: the pawn on e2 cannot move to e2"},
    // Castling: each rule it breaks, in the order they are tested.
    {"r3k2r/8/8/8/8/8/8/R4K1R w - - 0 1", "O-O",
     "Illegal move: castling is not allowed here: the king has moved"},
    {"r3k2r/8/8/8/8/8/8/R3K3 w Qkq - 0 1", "e1g1",
     "Illegal move: castling is not allowed here: there is no rook on h1"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", "e1g1",
     "Illegal move: castling is not allowed here: the rook on h1 has moved"},
    {"r3k2r/8/8/8/8/8/8/RN2K2R w KQkq - 0 1", "e1c1",
     "Illegal move: castling is not allowed here: b1 is not empty"},
    {"r3k2r/8/8/8/8/8/4r3/R3K2R w KQkq - 0 1", "e1g1",
     "Illegal move: castling is not allowed here: the king is in check"},
    {"r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1", "O-O",
     "Illegal move: castling is not allowed here: the king would pass through f1, which is "
     "attacked"},
    {"r3k2r/8/8/8/8/8/6r1/R3K2R w KQkq - 0 1", "e1g1",
     "Illegal move: castling is not allowed here: the king would land on g1, which is attacked"},
    // A move that leaves the own king attacked: the pin, the check left standing, the king's walk.
    {"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "e2d3",
     "Illegal move: the bishop on e2 is pinned to the king by the rook on e7"},
    {"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "Bd3",
     "Illegal move: the bishop on e2 is pinned to the king by the rook on e7"},
    {"4k3/8/8/8/1b6/8/P7/4K3 w - - 0 1", "a2a3",
     "Illegal move: the king on e1 is in check from the bishop on b4"},
    {"4k3/5r2/8/8/8/8/8/4K3 w - - 0 1", "e1f1",
     "Illegal move: the king would be in check on f1 from the rook on f7"},
    {"4k3/8/8/8/8/3p4/8/4K3 w - - 0 1", "e1e2",
     "Illegal move: the king would be in check on e2 from the pawn on d3"},
};

TEST(MoveRefusal, EveryRefusedLineSaysWhy) {
    for (const ReasonCase& c : REASON_CASES) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.line);
        GameState state = position_from_fen(c.fen);
        // The pin and check rows are about moves that expose the king, so the board is compared
        // afterwards to show that nothing of the attempt stays on it.
        const Board board_before = state.board;
        ScriptedConsole scripted;
        GameRecord record(scripted.console());
        const MoveEntry entry = try_player_move(state, scripted.console(), record, c.line);
        EXPECT_FALSE(entry.played);
        // No wording is set here, so the files are said as plain letters and one expected text
        // serves for both forms.
        EXPECT_EQ(entry.reason.shown, c.reason);
        EXPECT_EQ(entry.reason.said, c.reason);
        EXPECT_EQ(state.board, board_before);
    }
}

// The reason is said with the files as the player hears them, and notation in words.
TEST(MoveRefusal, ReasonIsSaidInTheChosenWords) {
    // The pawn's capture bxc3 has only a file to start from, so it is said as "pawn Bella" without
    // a rank, while the target c3 becomes "Cesar 3".
    const struct {
        const char* fen;
        const char* line;
        const char* said;
    } cases[] = {
        {START_FEN, "e2e5", "Illegal move: the pawn on Eva 2 cannot move to Eva 5"},
        {"4k3/8/8/4B3/8/2p5/1P6/4K3 w - - 0 1", "BXC3",
         "Ambiguous: bishop takes Cesar 3 or pawn Bella takes Cesar 3"},
    };
    for (const auto& c : cases) {
        GameState state = position_from_fen(c.fen);
        // Only the file names change; the rest of the wording keeps its defaults.
        state.wording.files = FileNames::Anna;
        ScriptedConsole scripted;
        GameRecord record(scripted.console());
        EXPECT_EQ(try_player_move(state, scripted.console(), record, c.line).reason.said, c.said);
    }
}

}  // namespace
}  // namespace torvex::testing
