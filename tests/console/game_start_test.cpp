/*
 * Tests how a game is set up: reading the settings file, choosing a starting position with its
 * move counters, closing the previous game's file, and drawing up a shuffled start. In
 * start_new_game the last two arguments matter here: the first of them asks for the settings file,
 * the second picks the starting position.
 */
#include "console/game_start.hpp"

#include <gtest/gtest.h>

#include "board/starting_positions.hpp"
#include "console/game_fen.hpp"
#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex {
namespace {

using testing::new_game_state;
using testing::ScriptedConsole;
using testing::TemporaryDirectory;

TEST(GameStartTest, SettingsFileIsReadOnlyWhenAsked) {
    TemporaryDirectory directory;
    directory.write_file("torvex.ini", "N\r\nY\r\nY\r\n3\r\n");
    ScriptedConsole scripted;
    GameRecord record(scripted.console());
    GameState state;
    // The file already exists during this call, so the unchanged depth of 0 shows that it was not
    // read. The next call passes 1 and takes the depth of 3 from it. The file's first answer, N,
    // turns show_board on, and the empty transcript shows that nothing was printed.
    start_new_game(state, scripted.console(), record, 0, 0);
    EXPECT_FALSE(state.show_board);
    EXPECT_EQ(state.search_depth, 0);
    start_new_game(state, scripted.console(), record, 1, 2);
    EXPECT_TRUE(state.show_board);
    EXPECT_TRUE(state.small_board);
    EXPECT_TRUE(state.beep_on);
    EXPECT_EQ(state.search_depth, 3);
    EXPECT_EQ(state.board, STARTING_BOARDS[2]);
    EXPECT_EQ(scripted.transcript(), "");
}

// The openings' records start at the move the opening reaches, with the half-moves since its
// last pawn move or capture, so that /f, /h and the PGN file number on from there.
TEST(GameStartTest, OpeningsStartAtTheirOwnMoveCounters) {
    const std::array<const char*, STARTING_POSITION_COUNT> counters{
        " - 0 1",      " kq - 4 6",   " KQkq - 4 5", " KQkq - 4 5",
        " KQkq - 2 3", " KQkq - 1 3", " KQkq - 1 5"};
    ScriptedConsole scripted;
    GameRecord record(scripted.console());
    GameState state = new_game_state();
    for (int number = 1; number < STARTING_POSITION_COUNT; ++number) {
        start_new_game(state, scripted.console(), record, 0, number);
        const std::string fen = game_fen(state, record.game());
        const std::string expected = counters[static_cast<std::size_t>(number)];
        // Just the end of the FEN is compared: castling rights, en passant square, quiet
        // half-moves and move number. The leading space in each expected text matters, since "kq -
        // 4 6" without it would also match a FEN with KQkq.
        EXPECT_EQ(fen.substr(fen.size() - expected.size()), expected) << number;
    }
}

TEST(GameStartTest, NewGameClosesTheGameFile) {
    TemporaryDirectory directory;
    ScriptedConsole scripted;
    GameRecord record(scripted.console());
    GameState state = new_game_state();
    ASSERT_TRUE(record.open_file_output(state));
    ASSERT_TRUE(state.print_to_file);
    // The new game must both clear the switch and close the channel; either one alone would leave
    // state and console disagreeing.
    start_new_game(state, scripted.console(), record, 0, 0);
    EXPECT_FALSE(state.print_to_file);
    EXPECT_FALSE(scripted.console().file_open(GAME_FILE_CHANNEL));
}

// Every file has its pawn pair on ranks 2 and 7 or on ranks 3 and 6, whatever the clock says.
TEST(GameStartTest, ShufflixPawnsStandInPairsAndTheBoardIsDrawnInBlindMode) {
    for (const double time : {0.0, 1234.56, 86399.9}) {
        ScriptedConsole scripted;
        scripted.set_time(time);
        scripted.set_time_step(0.01);
        GameRecord record(scripted.console());
        GameState state = new_game_state();
        state.show_board = false;
        shufflix_start(state, scripted.console(), record);
        int white_pawns = 0;
        int black_pawns = 0;
        for (int square = FIRST_SQUARE; square <= LAST_SQUARE; ++square) {
            white_pawns += state.board[square] == PAWN;
            black_pawns += state.board[square] == -PAWN;
        }
        EXPECT_EQ(white_pawns, 8);
        EXPECT_EQ(black_pawns, 8);
        // Each file must hold one full pair, on ranks 2 and 7 or on 3 and 6. Together with the
        // totals of 8 a side, this rules out a stray pawn on another square.
        for (int file = 1; file <= 8; ++file) {
            const bool home = state.board[make_square(file, 2)] == PAWN;
            EXPECT_EQ(home, state.board[make_square(file, 7)] == -PAWN) << file;
            EXPECT_EQ(!home, state.board[make_square(file, 3)] == PAWN &&
                                 state.board[make_square(file, 6)] == -PAWN)
                << file;
        }
        // show_board is false, yet the row of file letters must be on the screen.
        EXPECT_EQ(scripted.row(19), "      a    b    c    d    e    f    g    h");
    }
}

}  // namespace
}  // namespace torvex
