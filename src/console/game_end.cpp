#include "console/game_end.hpp"

namespace torvex {

namespace {

// Where the mates stand too: just above the prompt, which never covers it.
constexpr int GAME_END_ROW = 22;

bool ends_with_moves_left(const Outcome& outcome) {
    return is_over(outcome) && outcome.ending != Ending::Checkmate &&
           outcome.ending != Ending::Stalemate;
}

}  // namespace

bool ended_with_moves_left(const GameRecord& record) {
    return ends_with_moves_left(game_outcome(record.game()));
}

void say_game_is_over(const GameState& game, Console& console, const GameRecord& record) {
    // Only a half-move just played can be taken back (see take_back).
    if (game.ply == 1) {
        console.announce(" The game is over: TB takes the last move back, NG starts a new game");
        return;
    }
    // A position set up already over has told nothing of its end yet.
    const std::string ending = ending_announcement(game_outcome(record.game()));
    console.announce((ending.empty() ? std::string(" The game is over") : ending) +
                     "; NG starts a new game");
}

void announce_ending(GameState& game, Console& console, const Outcome& outcome) {
    console.move_cursor(GAME_END_ROW, 1);
    console.announce(ending_announcement(outcome));
    console.beep();
    game.game_finished = true;
}

bool end_if_over_with_moves_left(GameState& game, Console& console, GameRecord& record) {
    const Outcome outcome = game_outcome(record.game());
    if (!ends_with_moves_left(outcome)) {
        return false;
    }
    announce_ending(game, console, outcome);
    record.end_game_if_over();
    return true;
}

void decide_game(GameState& game, Console& console, GameRecord& record, const Outcome& outcome) {
    record.decide(outcome);
    announce_ending(game, console, outcome);
}

}  // namespace torvex
