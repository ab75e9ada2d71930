// The player's move: typed as from and to squares (and a promotion letter) or in standard
// notation, found among the generated moves, played, and taken back again when it leaves the own
// king attacked.
#pragma once

#include <string>
#include <string_view>

#include "console/game_record.hpp"
#include "console/game_state.hpp"
#include "platform/console.hpp"

namespace torvex {

struct MoveEntry {
    bool played = false;
    // For a line not played: the refusal as the screen shows it (" Illegal move or unknown
    // Command", " Ambiguous: Bxc3 or bxc3"), for the caller to print,
    std::string refusal;
    // and why, in words for a reader and a listener: "Illegal move: the pawn on e2 cannot move
    // to e5", "Unknown command: XY".
    Refusal reason;
};

void print_move(const GameState& game, Console& console, int index);
// line is the input line as typed. A from-to line ("e2e4", "E7E8N") is read in either case, and
// may also be a bishop's move told apart by its rank ("B1e3"); any other line is read as
// standard notation, where a line in one case may read both ways.
MoveEntry try_player_move(GameState& game, Console& console, GameRecord& record,
                          std::string_view line);

}  // namespace torvex
