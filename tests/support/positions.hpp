// Game states for tests, set up from FEN as the position editor would set them up.
#pragma once

#include <string_view>

#include "console/game_state.hpp"

namespace torvex::testing {

inline constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// A state after a new game from the standard position (the fresh program state).
GameState new_game_state();
// new_game_state() with the FEN read into it; fails the test on a bad FEN.
GameState position_from_fen(std::string_view fen);

}  // namespace torvex::testing
