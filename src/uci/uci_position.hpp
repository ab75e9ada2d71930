// The "position" command: the standard start or a FEN, then the moves played from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_state.hpp"

namespace torvex {

// The position to search and the keys of the game's positions since its last capture or pawn
// move, the position itself last: the repetitions the search must see.
struct UciGame {
    EngineState position;
    std::vector<uint64_t> keys;
    // The half-moves without a capture or pawn move before the first of keys (a FEN's count).
    int quiet_plies = 0;
};

// Sets game from the words after "position" and returns what was wrong, one text per fault
// (empty when all was well). A missing or bad FEN leaves game as it was; an illegal move ends the
// list there, with the moves before it played.
std::vector<std::string> read_position(UciGame& game, const std::vector<std::string_view>& words);

// The standard start, with no moves played.
void start_new_game(UciGame& game);

}  // namespace torvex
