/*
 * Builds the outcomes that the players or the clock decide, and turns an outcome into a winner, a
 * result and an announcement. result_text rests on winner, so the two cannot disagree about who
 * has won.
 */
#include "console/game_outcome.hpp"

#include "console/move_in_words.hpp"
#include "text/letter_case.hpp"

namespace torvex {

namespace {

std::string side_title(int side) {
    return capitalised(side_name(side));
}

}  // namespace

Outcome resigned_by(int side) {
    return {Ending::Resignation, side};
}

Outcome draw_agreed() {
    return {Ending::DrawAgreed, 0};
}

Outcome flag_fallen(int side, bool other_side_cannot_mate) {
    return {other_side_cannot_mate ? Ending::TimeOutCannotMate : Ending::TimeForfeit, side};
}

bool is_over(const Outcome& outcome) {
    return outcome.ending != Ending::InPlay;
}

// In these three endings side names the loser, and the sides are negatives of each other, so -side
// has won. TimeOutCannotMate carries a side too but is a draw, and so gives 0.
int winner(const Outcome& outcome) {
    const bool lost = outcome.ending == Ending::Checkmate ||
                      outcome.ending == Ending::Resignation ||
                      outcome.ending == Ending::TimeForfeit;
    return lost ? -outcome.side : 0;
}

std::string result_text(const Outcome& outcome) {
    if (!is_over(outcome)) {
        return "*";
    }
    const int side = winner(outcome);
    if (side == 0) {
        return "1/2-1/2";
    }
    return side == WHITE ? "1-0" : "0-1";
}

std::string ending_announcement(const Outcome& outcome) {
    const std::string side = side_title(outcome.side);
    const std::string other_side = side_title(-outcome.side);
    // There is no default, so a compiler that checks enum switches can point out an ending added
    // without a text. The empty text matters to say_game_is_over, which then uses words of its
    // own.
    switch (outcome.ending) {
        case Ending::InPlay:
        case Ending::Checkmate:
        case Ending::Stalemate:
            return "";
        case Ending::Repetition:
            return " Draw by threefold repetition";
        case Ending::FiftyMoves:
            return " Draw by the fifty-move rule";
        case Ending::NoMatingMaterial:
            return " Draw: neither side can mate";
        case Ending::Resignation:
            return " " + side + " resigns: " + other_side + " wins";
        case Ending::DrawAgreed:
            return " Draw agreed";
        case Ending::TimeForfeit:
            return " " + side + "'s time is up: " + other_side + " wins";
        case Ending::TimeOutCannotMate:
            return " " + side + "'s time is up, but " + other_side + " cannot mate: draw";
    }
    return "";
}

}  // namespace torvex
