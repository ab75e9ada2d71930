// The two clocks: readings of the console's timer, the intervals between them, the charge of the
// side that has moved, and the wording of a time.
#pragma once

#include <cstdint>
#include <string>

#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

// The console's timer in whole seconds, less an offset (a pause that is not charged).
int32_t clock_reading(Console& console, double offset = 0.0);

// The seconds from start to stop, across midnight too.
int32_t interval(int32_t start, int32_t stop);

// The side that has just moved is charged.
void charge_mover(GameState& game, int32_t seconds);

// The seconds the side to move has used since its clock started and has not yet been charged
// (0 while no clock runs).
int32_t uncharged_seconds(const GameState& game, Console& console);

// "4 minutes, 37 seconds", "1 hour, 0 minutes, 5 seconds", "42 seconds": never as a time of day,
// which is how speech reads "4:37".
std::string duration(int32_t seconds);

}  // namespace torvex
