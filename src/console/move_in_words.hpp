// Moves and positions in words for a listener: "knight g1 to f3, check", "king castles king side".
// Every square is said as the player chose (square_in_words), never as notation to be spelled out.
#pragma once

#include <string>
#include <string_view>

#include "console/game_state.hpp"
#include "console/square_in_words.hpp"

namespace torvex {

enum class Standing { InPlay, Check, Checkmate, Stalemate };

// How the side to move stands.
Standing standing_of(const Position& position);

// "pawn" .. "king" for the kinds PAWN .. KING; plural_piece_name gives "pawns" .. "kings".
std::string_view piece_name(int kind);
std::string plural_piece_name(int kind);
// "white" or "black".
std::string_view side_name(int side);

// The move in words, read from the position right after it was made: "knight g1 to f3",
// "bishop c4 takes knight f7", "pawn e5 takes d6 en passant", "king castles queen side",
// "pawn e7 to e8, promotes to queen", followed by ", check", ", checkmate" or ", stalemate" as the
// side now to move stands. Works on a copy, so the state is untouched (take back still works).
std::string move_in_words(const GameState& after, const MoveRecord& move, FileNames names);

// A move in standard algebraic notation said as the notation reads, without a letter or sign to
// spell: "Nf3" "knight f3", "exd5+" "pawn e takes d5, check", "Nbd2" "knight b to d2",
// "O-O" "king castles king side", "a8=Q#" "pawn a8 promotes to queen, checkmate".
std::string san_in_words(std::string_view san, FileNames names);

}  // namespace torvex
