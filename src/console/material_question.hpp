// "/x": the pieces each side has taken, the promotions, and who is ahead in material.
#pragma once

#include "console/answer_layout.hpp"
#include "console/game_state.hpp"
#include "console/pgn_file.hpp"

namespace torvex {

// The captures and promotions come from the game's moves since its start, the balance from the
// pieces that stand now.
Answer material_answer(const GameState& state, const PgnGame& game);

}  // namespace torvex
