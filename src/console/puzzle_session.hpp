// Puzzles solved without a board: each one tells who is to move and where every piece stands,
// takes the player's moves in any form a move can be typed, says right or wrong, and on a longer
// solution plays and says the defence. Every question works at every prompt.
#pragma once

#include <string>

#include "console/epd_puzzles.hpp"
#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

// Goes through the puzzles from where the last session with the set of that name stopped, until
// the player types EN or the input ends.
void run_puzzles(Console& console, const PuzzleFile& file, const std::string& set_name,
                 const Wording& wording);

}  // namespace torvex
