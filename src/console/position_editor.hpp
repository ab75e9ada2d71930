// The position editor (IP): the pieces, the side to move and the castling and en-passant status
// typed in, and a new game record from that position.
#pragma once

#include "console/game_record.hpp"
#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

void edit_position(GameState& game, Console& console, GameRecord& record);

}  // namespace torvex
