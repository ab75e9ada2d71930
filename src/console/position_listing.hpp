// The one-line position listing that heads a game record on the printer and in GAME.TXT.
#pragma once

#include <string>

#include "console/game_record.hpp"
#include "console/game_state.hpp"

namespace torvex {

// "(wKe1,Ra1,...; sKe8,...)" without the line end.
std::string position_listing(const GameState& game);
void list_position_to_printer(GameState& game, GameRecord& record);
// Called right after PF has opened GAME.TXT.
void list_position_to_file(GameState& game, GameRecord& record);

}  // namespace torvex
