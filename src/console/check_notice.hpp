// The check a move gives, told on the announcements' row in every mode: a player who does not look
// at the board learns of it at once, not when the next move is refused.
#pragma once

#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

// Where the announcements stand, and the message of an interrupted search: on a row of its own
// from column 1, clear of the thinking display on the right and of the board on the left.
constexpr int ANNOUNCEMENT_ROW = 20;

// " Check!" when the side to move is in check (not mated), on the announcements' row; aloud too
// when nothing else says it (two players hear no reply in words).
void tell_check(const GameState& game, Console& console, bool aloud);

// After a move of two players, where no reply follows: the check as tell_check says it aloud, and
// a mate or a stalemate announced where a reply's would stand.
void tell_standing_to_players(const GameState& game, Console& console);

// Puts the cursor on the announcements' row behind a check told there, so that a mate
// announcement follows it on the screen and stands on a line of its own in plain text.
void move_to_announcement(Console& console);

}  // namespace torvex
