// A game read back from a file, set up to go on: the board where its moves lead, and the record
// holding them as if they had been played in this session.
#pragma once

#include "console/game_record.hpp"
#include "console/game_state.hpp"
#include "console/pgn_file.hpp"

namespace torvex {

// game's moves must be legal from its start (as the PGN reader leaves them). The settings stay;
// the last move can be taken back. The console says which game goes on and who is to move.
void resume_game(GameState& state, GameRecord& record, const PgnGame& game, Console& console);

}  // namespace torvex
