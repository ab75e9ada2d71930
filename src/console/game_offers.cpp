/*
 * Carries out a resignation or a draw offer by the side to move. make_game_offer turns away a game
 * that is already over, then has a resignation confirmed, or puts a draw offer to the other player
 * or to a search. Whatever ends the game goes through decide_game; a refusal or an interrupted
 * search is only announced, and the game goes on.
 */
#include "console/game_offers.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "board/make_move.hpp"
#include "console/game_end.hpp"
#include "console/move_in_words.hpp"
#include "console/thinking_display.hpp"
#include "engine/root_search.hpp"
#include "text/letter_case.hpp"

namespace torvex {

namespace {

std::string side_title(int side) {
    return capitalised(side_name(side));
}

// Only the first letter counts, in either case, so "y" and "Yes" both agree. An empty answer is a
// no, which keeps the game going.
bool answered_yes(Console& console, const std::string& prompt) {
    const std::string answer = upper_case(console.read_line(prompt));
    return !answer.empty() && answer[0] == 'Y';
}

void resign(GameState& game, Console& console, GameRecord& record) {
    const int side = game.side_to_move;
    if (answered_yes(console, " " + side_title(side) + " resigns? (Y/N) ")) {
        decide_game(game, console, record, resigned_by(side));
    } else {
        console.announce(" The game goes on");
    }
}

// The computer's own assessment at its search depth, searched on a copy so that nothing of the
// search (its move order, its killer moves) carries over into the game. Empty when a key stopped
// it.
std::optional<int> computer_assessment(const GameState& game, Console& console) {
    const auto scratch = std::make_unique<GameState>(game);
    rebase_root(*scratch);
    KeyWatch key_watch(console);
    const RootSearchOutcome outcome =
        search_root(*scratch, std::max(game.search_depth, 1), key_watch);
    if (outcome.stopped) {
        return std::nullopt;
    }
    // The search values the position for the side to move, the player who offers.
    return -outcome.root_alpha;
}

void computer_answers_draw(GameState& game, Console& console, GameRecord& record) {
    const std::optional<int> assessment = computer_assessment(game, console);
    if (!assessment) {
        console.announce(" Computation interrupted!");
        return;
    }
    const std::string value = " (its assessment: " + std::to_string(*assessment) + ")";
    // Only a position better for the computer is declined; at exactly 0 it accepts.
    if (*assessment > 0) {
        console.announce(" Torvex declines the draw" + value);
        return;
    }
    console.announce(" Torvex accepts the draw" + value);
    decide_game(game, console, record, draw_agreed());
}

void offer_draw(GameState& game, Console& console, GameRecord& record) {
    if (!game.player_vs_player) {
        computer_answers_draw(game, console, record);
        return;
    }
    const int other_side = -game.side_to_move;
    if (answered_yes(console, " " + side_title(-other_side) + " offers a draw. " +
                                  side_title(other_side) + ", do you accept? (Y/N) ")) {
        decide_game(game, console, record, draw_agreed());
    } else {
        console.announce(" " + side_title(other_side) + " declines the draw");
    }
}

}  // namespace

bool is_game_offer(std::string_view line) {
    const std::string word = upper_case(std::string(line));
    return word == "/RESIGN" || word == "/DRAW";
}

void make_game_offer(GameState& game, Console& console, GameRecord& record, std::string_view line) {
    if (is_over(game_outcome(record.game()))) {
        say_game_is_over(game, console, record);
        return;
    }
    // Any other line is taken for a draw offer, so callers pass only lines that is_game_offer
    // accepts.
    if (upper_case(std::string(line)) == "/RESIGN") {
        resign(game, console, record);
    } else {
        offer_draw(game, console, record);
    }
}

}  // namespace torvex
