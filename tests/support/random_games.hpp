// Seeded random games through the game record, as the console plays them: from every built-in
// start and from Shufflix starts, with a take back now and then, so that the questions about the
// game can be checked at every position against the rules worked out in the test.
#pragma once

#include <cstdint>
#include <functional>

#include "console/game_state.hpp"
#include "console/pgn_file.hpp"

namespace torvex::testing {

// Called before every move and once at the end of each game: the position and the game so far.
using PositionVisitor = std::function<void(const GameState& state, const PgnGame& game)>;

void visit_random_games(std::uint32_t seed, int games_per_start, const PositionVisitor& visit);

}  // namespace torvex::testing
