// The player's move: typed as from and to squares (and a promotion letter), found among the
// generated moves, played, and taken back again when it leaves the own king attacked.
#pragma once

#include <string_view>

#include "console/game_record.hpp"
#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

void print_move(const GameState& state, Console& console, int index);
// text is the upper-cased input line. Returns 1 when the move was played (and recorded), else 0.
int try_player_move(GameState& state, Console& console, GameRecord& record, std::string_view text);

}  // namespace torvex
