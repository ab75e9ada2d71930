/*
 * Tests the move record that goes to GAME.TXT and to the printer: its two columns, its heading,
 * and what happens when an output fails. The fixture's moves and take-backs run through the same
 * state and record, so each line depends on what was written before it. The state holds the
 * switches for both outputs and whether a line still waits for its second column.
 */
#include "console/game_record.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "console/move_entry.hpp"
#include "console/position_listing.hpp"
#include "console/take_back.hpp"
#include "support/file_size_limit.hpp"
#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex {
namespace {

using testing::position_from_fen;
using testing::ScriptedConsole;
using testing::START_FEN;
using testing::TemporaryDirectory;

class GameRecordTest : public ::testing::Test {
  protected:
    // The order of these members matters: console refers into scripted and record is built on it,
    // so scripted comes before both. Destruction runs backwards, so directory outlives the record
    // and console that write files there.
    TemporaryDirectory directory;
    GameState state = position_from_fen(START_FEN);
    ScriptedConsole scripted;
    Console& console = scripted.console();
    GameRecord record{scripted.console()};

    // PF switched on, as the command loop does it.
    void switch_file_on() {
        // A failed ASSERT leaves only this helper, so the listing is skipped but the calling test
        // runs on.
        ASSERT_TRUE(record.open_file_output(state));
        list_position_to_file(state, record);
    }
    void play(const char* move) {
        ASSERT_TRUE(try_player_move(state, console, record, move).played);
    }
    std::string game_file() const { return directory.read_file(GAME_FILE_NAME); }
};

TEST_F(GameRecordTest, GameWithCastlingPromotionAndTakeBacks) {
    state = position_from_fen("r3k2r/P7/8/8/8/8/1p6/R3K2R w KQkq - 0 1");
    switch_file_on();
    const std::string heading = "\r\n(wKe1,Ra1,Rh1,Pa7; sKe8,Pb2,Ra8,Rh8)\r\n";
    ASSERT_EQ(game_file(), heading);
    state.print_to_printer = true;

    play("E1G1");
    play("E8C8");
    play("A7A8N");
    play("B2A1Q");
    take_back(state, console, record);
    play("D8D1");
    play("F1D1");
    take_back(state, console, record);
    play("G1G2");
    play("H8H2");

    const std::string moves =
        "  1.     0-0 \t    0-0-0\r\n"
        "  2.   Na7-a8N\t   Qb2xa1Q\r\n"
        "  2.   Back\t   Rd8-d1\r\n"
        "  3.   Rf1xd1\t   Back\r\n"
        "  3.   Kg1-g2\t   Rh8-h2\r\n";
    EXPECT_EQ(game_file(), heading + moves);
    EXPECT_EQ(scripted.printer_text(), moves);
    EXPECT_FALSE(state.record_line_open);
}

TEST_F(GameRecordTest, StandardStartHeadsTheRecordWithOneLineEnd) {
    switch_file_on();
    EXPECT_EQ(game_file(), "\r\n");
    play("E2E4");
    play("E7E5");
    play("G1F3");
    EXPECT_EQ(game_file(), "\r\n  1.    e2-e4\t    e7-e5\r\n  2.   Ng1-f3\t");
}

// Two line ends follow e2-e4 and its tab: one ends the half-filled line, the other begins the
// heading. The position is no longer the standard start, so its pieces are listed.
TEST_F(GameRecordTest, SwitchingOnAgainEndsTheOpenLineAndListsThePosition) {
    switch_file_on();
    play("E2E4");
    record.close_file_output(state);
    EXPECT_FALSE(state.print_to_file);
    EXPECT_FALSE(console.file_open(GAME_FILE_CHANNEL));
    switch_file_on();
    EXPECT_EQ(game_file(),
              "\r\n  1.    e2-e4\t\r\n\r\n"
              "(wKe1,Ra1,Nb1,Bc1,Qd1,Bf1,Ng1,Rh1,Pa2,Pb2,Pc2,Pd2,Pf2,Pg2,Ph2,Pe4; "
              "sKe8,Pa7,Pb7,Pc7,Pd7,Pe7,Pf7,Pg7,Ph7,Ra8,Nb8,Bc8,Qd8,Bf8,Ng8,Rh8)\r\n");
    EXPECT_FALSE(state.record_line_open);
}

// E7E8 names no piece and becomes a queen.
TEST_F(GameRecordTest, PromotionsCarryTheNewPieceInFront) {
    state = position_from_fen("3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1");
    state.print_to_printer = true;
    play("E7D8N");
    take_back(state, console, record);
    play("E7E8");
    EXPECT_EQ(scripted.printer_text(), "  1.   Ne7xd8N\t   Back\r\n  1.   Qe7-e8Q\t");
}

// The flag is set by hand so that a change would show: a written take-back of white's move fills
// black's column and ends the line.
TEST_F(GameRecordTest, NothingWrittenAndLineStateKeptWithBothOutputsOff) {
    state.record_line_open = true;
    play("E2E4");
    take_back(state, console, record);
    EXPECT_TRUE(state.record_line_open);
    EXPECT_EQ(scripted.printer_text(), "");
    EXPECT_FALSE(std::filesystem::exists(GAME_FILE_NAME));
}

TEST_F(GameRecordTest, GameFileThatCannotBeOpenedLeavesFileOutputOff) {
    // Root writes into a read-only directory, so there a directory in GAME.TXT's place blocks it.
    const bool root = geteuid() == 0;
    if (root) {
        std::filesystem::create_directory(GAME_FILE_NAME);
    } else {
        std::filesystem::create_directory("locked");
        chmod("locked", 0555);
        std::filesystem::current_path("locked");
    }
    console.print_text(" Print to file on");
    const bool opened = record.open_file_output(state);
    // chmod takes a relative name here, so the working directory must be set back first.
    if (!root) {
        std::filesystem::current_path(directory.path());
        chmod("locked", 0755);
    }
    EXPECT_FALSE(opened);
    EXPECT_FALSE(state.print_to_file);
    console.move_cursor(22, 1);
    record.show_notices();
    EXPECT_EQ(scripted.transcript(), " Print to file on\n Cannot open GAME.TXT: file output off\n");
    play("E2E4");
}

TEST_F(GameRecordTest, FailedWriteSwitchesFileOutputOffOnce) {
    ASSERT_TRUE(record.open_file_output(state));
    // The limit comes after the opening, so that the write fails and not the open. It lasts to the
    // end of the test, yet the second move brings no second notice, because file output is already
    // off.
    const testing::FileSizeLimit full_disk(0);
    play("E2E4");
    record.show_notices();
    play("E7E5");
    record.show_notices();
    EXPECT_FALSE(state.print_to_file);
    EXPECT_FALSE(console.file_open(GAME_FILE_CHANNEL));
    EXPECT_EQ(scripted.transcript(),
              " Your Move: Pe2-e4  \n Cannot write GAME.TXT: file output off\n"
              " Your Move: Pe7-e5  \n");
}

TEST_F(GameRecordTest, FailedPrinterSwitchesPrintingOffOnce) {
    state.print_to_printer = true;
    scripted.break_printer();
    play("E2E4");
    record.show_notices();
    play("E7E5");
    record.show_notices();
    EXPECT_FALSE(state.print_to_printer);
    EXPECT_EQ(scripted.transcript(),
              " Your Move: Pe2-e4  \n Printer not available: printing off\n"
              " Your Move: Pe7-e5  \n");
}

}  // namespace
}  // namespace torvex
