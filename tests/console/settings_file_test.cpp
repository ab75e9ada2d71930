/*
 * Runs the settings reader on real files and checks both the state it fills and the file it
 * leaves. The four lines are taken in order; the first faulty or absent one ends the reading, the
 * settings from there on get their defaults, and the file is replaced. The reader is given no
 * path, so each test creates its TemporaryDirectory before calling it.
 */
#include "console/settings_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/scripted_console.hpp"

namespace torvex {
namespace {

using testing::ScriptedConsole;
using testing::TemporaryDirectory;

// Only the first character of a line is the setting; the rest is a remark. The first line is the
// reverse of show_board: Y there means show_board is false.
const std::string DEFAULT_FILE =
    "Y    %Blind Mode On (Y/N)\r\n"
    "N    %Small Board On (Y/N)\r\n"
    "N    %Beep on (Y/N)\r\n"
    "5    %search depth (1-9, higher values in program)\r\n";

struct SettingsCase {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file
    bool show_board;
    bool small_board;
    bool beep_on;
    int search_depth;
    // Equals the input when all four lines were accepted, and DEFAULT_FILE otherwise, even if some
    // of the values read were kept for this run.
    std::string file_after;
};

TEST(SettingsFileTest, ReadsTheFileOrReplacesItWithTheDefaults) {
    const std::string custom = "n   blind\r\ny\r\nY\r\n7  depth\r\n";
    // In the case with X on line two, N has already set show_board to true, but the Y and 7 after
    // the fault are ignored: beep_on stays false and the depth is 5. A depth of 12 is read as 1
    // and is no fault, so that file stays as it was.
    const SettingsCase cases[] = {
        {"missing file", std::nullopt, false, false, false, 5, DEFAULT_FILE},
        {"empty file", "", false, false, false, 5, DEFAULT_FILE},
        {"all four read, either case", custom, true, true, true, 7, custom},
        {"first line begins with a blank", " Y\r\nY\r\nY\r\n7\r\n", false, false, false, 5,
         DEFAULT_FILE},
        {"first line begins with a tab", "\tN\r\nY\r\nY\r\n7\r\n", false, false, false, 5,
         DEFAULT_FILE},
        // The flags read before the faulty line keep the file's values for this run.
        {"second line faulty", "N\r\nX\r\nY\r\n7\r\n", true, false, false, 5, DEFAULT_FILE},
        {"depth of two digits: one character only", "N\r\nN\r\nN\r\n12\r\n", true, false, false, 1,
         "N\r\nN\r\nN\r\n12\r\n"},
        {"three lines", "N\r\nY\r\nY\r\n", true, true, true, 5, DEFAULT_FILE},
        {"third line without a line end", "N\r\nY\r\nY", true, true, true, 5, DEFAULT_FILE},
        {"depth 9, the deepest", "N\r\nY\r\nY\r\n9\r\n", true, true, true, 9,
         "N\r\nY\r\nY\r\n9\r\n"},
        {"depth 1, the shallowest", "N\r\nY\r\nY\r\n1\r\n", true, true, true, 1,
         "N\r\nY\r\nY\r\n1\r\n"},
        {"depth 0", "N\r\nY\r\nY\r\n0\r\n", true, true, true, 5, DEFAULT_FILE},
        {"empty fourth line", "N\r\nY\r\nY\r\n\r\n", true, true, true, 5, DEFAULT_FILE},
        {"fourth line not a digit", "N\r\nY\r\nY\r\nx\r\n", true, true, true, 5, DEFAULT_FILE},
    };
    for (const SettingsCase& c : cases) {
        // A new directory for each case keeps the file left by one case from being read by the
        // next.
        TemporaryDirectory directory;
        // An empty string still writes a file, so a missing file and an empty one are separate
        // cases.
        if (c.file) {
            directory.write_file(SETTINGS_FILE_NAME, *c.file);
        }
        ScriptedConsole scripted;
        GameState state;
        read_settings_file(state, scripted.console());
        EXPECT_EQ(state.show_board, c.show_board) << c.name;
        EXPECT_EQ(state.small_board, c.small_board) << c.name;
        EXPECT_EQ(state.beep_on, c.beep_on) << c.name;
        EXPECT_EQ(state.search_depth, c.search_depth) << c.name;
        EXPECT_EQ(directory.read_file(SETTINGS_FILE_NAME), c.file_after) << c.name;
        // Replacing a faulty file must be silent; only a failed write gives a notice, as the last
        // test shows.
        EXPECT_EQ(scripted.transcript(), "") << c.name;
        EXPECT_FALSE(scripted.console().file_open(2)) << c.name;
    }
}

TEST(SettingsFileTest, NextStartReadsTheDefaultsWrittenAfterAFaultyLine) {
    TemporaryDirectory directory;
    directory.write_file(SETTINGS_FILE_NAME, "N\r\nX\r\n");
    ScriptedConsole scripted;
    GameState first_run;
    read_settings_file(first_run, scripted.console());
    GameState second_run;
    // Set against the default, so that the false expected below must come from the Y in the
    // rewritten file.
    second_run.show_board = true;
    read_settings_file(second_run, scripted.console());
    EXPECT_TRUE(first_run.show_board);
    EXPECT_FALSE(second_run.show_board);
    EXPECT_EQ(second_run.search_depth, 5);
}

// The game can be played without the file: one notice, and the defaults the file would hold.
TEST(SettingsFileTest, UnwritableFileGivesANoticeAndTheDefaults) {
    TemporaryDirectory directory;
    // A directory bearing the file's name can be neither read nor written as a file, which forces
    // the failure.
    std::filesystem::create_directory(directory.path() + "/" + SETTINGS_FILE_NAME);
    ScriptedConsole scripted;
    GameState state;
    // The flags start opposite to their defaults, so the checks fail if the reader leaves them
    // untouched.
    state.show_board = true;
    state.small_board = true;
    state.beep_on = true;
    read_settings_file(state, scripted.console());
    EXPECT_FALSE(state.show_board);
    EXPECT_FALSE(state.small_board);
    EXPECT_FALSE(state.beep_on);
    EXPECT_EQ(state.search_depth, 5);
    EXPECT_EQ(scripted.row(15), " Cannot write torvex.ini: using the default settings");
    EXPECT_FALSE(scripted.console().file_open(2));
}

}  // namespace
}  // namespace torvex
