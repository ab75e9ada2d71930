// Moves and positions in words for a listener: "knight g1 to f3, check", "king castles king side".
#pragma once

#include <string>
#include <string_view>

#include "console/game_state.hpp"

namespace torvex {

enum class Standing { InPlay, Check, Checkmate, Stalemate };

// How the side to move stands. Works on a copy, so the state is untouched.
Standing standing_of(const GameState& state);

// "pawn" .. "king" for the kinds PAWN .. KING; plural_piece_name gives "pawns" .. "kings".
std::string_view piece_name(int kind);
std::string plural_piece_name(int kind);
// "white" or "black".
std::string_view side_name(int side);

// The move in words, read from the position right after it was made: "knight g1 to f3",
// "bishop c4 takes knight f7", "pawn e5 takes d6 en passant", "king castles queen side",
// "pawn e7 to e8, promotes to queen", followed by ", check", ", checkmate" or ", stalemate" as the
// side now to move stands. Works on a copy, so the state is untouched (take back still works).
std::string move_in_words(const GameState& after, const MoveRecord& move);

}  // namespace torvex
