// The settings file torvex.ini: four lines whose first characters give blind mode, board size,
// beep and search depth. A file that is missing or not in that form is replaced by the defaults.
#include "console/settings_file.hpp"

#include <array>
#include <string>

#include "text/letter_case.hpp"

namespace torvex {

namespace {

constexpr int SETTINGS_CHANNEL = 2;
constexpr int DEFAULT_SEARCH_DEPTH = 5;
constexpr std::array<const char*, 4> DEFAULT_LINES{
    "Y    %Blind Mode On (Y/N)",
    "N    %Small Board On (Y/N)",
    "N    %Beep on (Y/N)",
    "5    %search depth (1-9, higher values in program)",
};
// The help fills rows 1..13 right after start-up reads this file; a notice below it stays seen.
constexpr int NOTICE_ROW = 15;

// A "Y" or "N" line: flag becomes yes_means or its opposite. False for any other character.
bool read_yes_no(Console& console, bool& flag, bool yes_means) {
    const int read = console.file_read_char(SETTINGS_CHANNEL);
    const int character = read < 0 ? read : upper_case(static_cast<char>(read));
    if (character != 'Y' && character != 'N') {
        return false;
    }
    flag = (character == 'Y') == yes_means;
    return true;
}

// Moves to the next line; false when nothing follows.
bool next_line(Console& console) {
    console.file_skip_line(SETTINGS_CHANNEL);
    return !console.file_at_end(SETTINGS_CHANNEL);
}

// True when all four lines were in form. The flags of the lines read before a faulty one keep
// the values read.
bool read_settings_lines(GameState& game, Console& console) {
    if (console.file_at_end(SETTINGS_CHANNEL) || !read_yes_no(console, game.show_board, false) ||
        !next_line(console) || !read_yes_no(console, game.small_board, true) ||
        !next_line(console) || !read_yes_no(console, game.beep_on, true) || !next_line(console)) {
        return false;
    }
    // A depth of 0 would let the computer play an unsearched move, so only 1..9 are taken.
    const int character = console.file_read_char(SETTINGS_CHANNEL);
    if (character < '1' || character > '9') {
        return false;
    }
    game.search_depth = character - '0';
    return true;
}

bool write_default_settings(Console& console) {
    std::string text;
    for (const char* line : DEFAULT_LINES) {
        text += std::string(line) + "\r\n";
    }
    return console.write_whole_file(SETTINGS_FILE_NAME, text);
}

}  // namespace

void read_settings_file(GameState& game, Console& console) {
    if (console.open_file(SETTINGS_FILE_NAME, FileMode::Read, SETTINGS_CHANNEL) ==
        FileStatus::Opened) {
        const bool complete = read_settings_lines(game, console);
        console.close_file(SETTINGS_CHANNEL);
        if (complete) {
            return;
        }
    }
    game.search_depth = DEFAULT_SEARCH_DEPTH;
    if (!write_default_settings(console)) {
        // The program can play without the file: it runs on the defaults the file would hold.
        game.show_board = false;
        game.small_board = false;
        game.beep_on = false;
        console.move_cursor(NOTICE_ROW, 1);
        console.print_text(" Cannot write torvex.ini: using the default settings", true);
    }
}

}  // namespace torvex
