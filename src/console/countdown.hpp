// The clocks of a game with a time limit: each side's time left, the running clock, the charge of
// a move with its increment, and a time in words.
#pragma once

#include <string>

#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

bool has_time_limit(const GameState& game);

// A new game, or a new position: each side gets the whole time, and no clock runs yet.
void reset_countdown(SessionState& session);

// The clock of the side to move starts now (again).
void start_clock(GameState& game, Console& console);
void stop_clock(GameState& game);
bool clock_running(const GameState& game);

// The seconds the side has left, with what its running clock has used so far; below 0 once its
// time has run out.
double seconds_left(const GameState& game, Console& console, int side);

// After a move: the side that moved is charged the time since its clock started and, when that
// left it time, given the increment; the other side's clock starts. False when the mover's time
// had run out before the move.
bool charge_move(GameState& game, Console& console);

// The side's warnings still to come are those below its time left, so that each is given once
// as the time falls past it, again after an increment has lifted the time back above it.
void arm_warnings(SessionState& session, int side);

// The time left as duration() says it; parts of a second left do not count.
std::string time_in_words(double seconds);

}  // namespace torvex
