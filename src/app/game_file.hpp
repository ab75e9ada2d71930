// The game of a PGN file that --load and --review name, read before anything starts, so that a
// file that cannot be used is refused with its line and the reason alone.
#pragma once

#include <string>

#include "console/pgn_loading.hpp"

namespace torvex {

// game_number counts from 1, 0 is the last game. Returns "" when loaded holds the game, else the
// message: "games.pgn:12: e4 is not a legal move for black here".
std::string read_game_file(const std::string& path, int game_number, LoadedGame& loaded);

// The name as a message shows it: as typed, or quoted when it could upset the terminal.
std::string shown_file_name(const std::string& path);

// Far more than any collection of games or puzzles a player goes through, and little enough that
// a huge file cannot take the machine's memory.
inline constexpr std::size_t MAX_READ_FILE_BYTES = 64 * 1024 * 1024;

// The whole of a regular file, or false when it cannot be read (a FIFO or a folder is not read)
// or is larger than MAX_READ_FILE_BYTES.
bool read_whole_file(const std::string& path, std::string& text);

// What a message says of a file that read_whole_file refused.
std::string unreadable_file(const std::string& path);

}  // namespace torvex
