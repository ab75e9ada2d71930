// How far the player has come through each set of puzzles, kept in a file of the current folder
// so that the next session goes on where the last one stopped.
#pragma once

#include <string>

#include "platform/console.hpp"

namespace torvex {

inline constexpr const char* PUZZLE_PROGRESS_FILE = "torvex-puzzles.txt";

struct PuzzleProgress {
    int next = 0;  // the index of the puzzle to play next
    int solved = 0;
};

// The progress through the set of that name, or none yet.
PuzzleProgress read_puzzle_progress(Console& console, const std::string& set_name);
// Replaces the set's line of the file, the other sets' lines kept; false when it cannot be written.
bool write_puzzle_progress(Console& console, const std::string& set_name,
                           const PuzzleProgress& progress);

}  // namespace torvex
