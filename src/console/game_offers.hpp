// Resigning and offering a draw: "/resign" and "/draw", written as questions are but the only such
// lines that change the game. The side to move resigns or offers; with two players the other side
// answers the offer, against the computer its assessment of the position does.
#pragma once

#include <string_view>

#include "console/game_record.hpp"
#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

// "/resign" or "/draw" in either case, nothing shorter: a slip must not reach them.
bool is_game_offer(std::string_view line);

void make_game_offer(GameState& game, Console& console, GameRecord& record, std::string_view line);

}  // namespace torvex
