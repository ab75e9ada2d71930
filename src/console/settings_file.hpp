// The settings file torvex.ini: blind mode, board size, beep and search depth.
#pragma once

#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

inline constexpr const char* SETTINGS_FILE_NAME = "torvex.ini";

void read_settings_file(GameState& game, Console& console);

}  // namespace torvex
