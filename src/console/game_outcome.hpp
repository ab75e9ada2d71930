// How a game has ended, or that it goes on: on the board (mate, stalemate, a draw by the rules) or
// off it (a resignation, a draw agreed, a fallen flag).
#pragma once

#include <string>

#include "board/position.hpp"

namespace torvex {

enum class Ending {
    InPlay,
    Checkmate,
    Stalemate,
    Repetition,
    FiftyMoves,
    NoMatingMaterial,
    Resignation,
    DrawAgreed,
    TimeForfeit,
    TimeOutCannotMate,  // the flag fell, but the other side has too little to mate with
};

struct Outcome {
    Ending ending = Ending::InPlay;
    // The side that is mated, resigns or runs out of time (WHITE or BLACK); 0 for the others.
    int side = 0;
    bool operator==(const Outcome&) const = default;
};

// The end that the players or the clock decide, whatever stands on the board.
Outcome resigned_by(int side);
Outcome draw_agreed();
Outcome flag_fallen(int side, bool other_side_cannot_mate);

bool is_over(const Outcome& outcome);
// WHITE or BLACK; 0 for a draw and for a game in play.
int winner(const Outcome& outcome);
// "1-0", "0-1", "1/2-1/2", or "*" while the game goes on.
std::string result_text(const Outcome& outcome);
// How the game ended, as the console announces it and says it aloud; empty while it goes on.
// A mate and a stalemate have announcements of their own and so none here.
std::string ending_announcement(const Outcome& outcome);

}  // namespace torvex
