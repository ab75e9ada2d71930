/*
 * Checks the text form of a position and the two ways it reaches the game record. The text is
 * built from the state alone, while the file and printer versions also depend on the output
 * switches in the state and, for the file, on whether the position is the standard start.
 */
#include "console/position_listing.hpp"

#include <gtest/gtest.h>

#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex {
namespace {

using testing::position_from_fen;
using testing::ScriptedConsole;
using testing::START_FEN;
using testing::TemporaryDirectory;

constexpr const char* STANDARD_LISTING =
    "(wKe1,Ra1,Nb1,Bc1,Qd1,Bf1,Ng1,Rh1,Pa2,Pb2,Pc2,Pd2,Pe2,Pf2,Pg2,Ph2; "
    "sKe8,Pa7,Pb7,Pc7,Pd7,Pe7,Pf7,Pg7,Ph7,Ra8,Nb8,Bc8,Qd8,Bf8,Ng8,Rh8)";

TEST(PositionListing, ListsByRankThenFile) {
    EXPECT_EQ(position_listing(position_from_fen(START_FEN)), STANDARD_LISTING);
    // The king leads even where rank order would not put it there: Black's king on c7 comes before
    // the pawn on b2.
    EXPECT_EQ(position_listing(position_from_fen("8/2k5/8/8/8/8/1p6/K1R5 w - - 0 1")),
              "(wKa1,Rc1; sKc7,Pb2)");
}

TEST(PositionListing, FileListingOnlyForAPositionOffTheStandardStart) {
    TemporaryDirectory directory;
    ScriptedConsole scripted;
    GameRecord record(scripted.console());
    GameState state = position_from_fen(START_FEN);
    ASSERT_TRUE(record.open_file_output(state));
    // An open record line makes the difference visible: the standard start gives a bare line end
    // without a listing, and the flag stays set.
    state.record_line_open = true;
    list_position_to_file(state, record);
    EXPECT_EQ(directory.read_file(GAME_FILE_NAME), "\r\n");
    EXPECT_TRUE(state.record_line_open);
}

TEST(PositionListing, PrinterListingOnlyWhenPrinting) {
    ScriptedConsole scripted;
    GameRecord record(scripted.console());
    GameState state = position_from_fen(START_FEN);
    list_position_to_printer(state, record);
    EXPECT_EQ(scripted.printer_text(), "");
}

}  // namespace
}  // namespace torvex
