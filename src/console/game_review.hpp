// A game of a file gone through again move by move, aloud: forward and back, to its start, its
// end or a move, with every question at every position, and play on from the one shown.
#pragma once

#include <string>

#include "console/game_state.hpp"
#include "console/pgn_loading.hpp"
#include "platform/console.hpp"

namespace torvex {

// Runs until the player ends the review (EN) or the input ends, and returns ""; or until the
// player chooses to play on (p), and returns the FEN of the position shown then.
std::string review_game(Console& console, const LoadedGame& loaded, const Wording& wording);

}  // namespace torvex
