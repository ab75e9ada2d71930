#include "console/check_notice.hpp"

#include <string_view>

#include "console/move_in_words.hpp"

namespace torvex {

namespace {

constexpr std::string_view CHECK_TEXT = " Check!";
constexpr int STALEMATE_ROW = 24;

}  // namespace

void tell_check(const GameState& game, Console& console, bool aloud) {
    if (standing_of(game) != Standing::Check) {
        return;
    }
    console.move_cursor(ANNOUNCEMENT_ROW, 1);
    if (aloud) {
        console.announce(CHECK_TEXT);
    } else {
        console.print_text(CHECK_TEXT, true);
    }
}

void tell_standing_to_players(const GameState& game, Console& console) {
    switch (standing_of(game)) {
        case Standing::Checkmate:
            console.move_cursor(ANNOUNCEMENT_ROW, 1);
            console.announce(" Checkmate!");
            break;
        case Standing::Stalemate:
            console.move_cursor(STALEMATE_ROW, 1);
            console.announce(" Stalemate!");
            break;
        default:
            tell_check(game, console, true);
    }
}

// Without a check the cursor stays where it is: the board drawn in passing may share the row.
// The brief text, read line by line, has the announcement on a line of its own anyway.
void move_to_announcement(Console& console) {
    if (!console.brief() && console.screen().row_text(ANNOUNCEMENT_ROW).starts_with(CHECK_TEXT)) {
        console.move_cursor(ANNOUNCEMENT_ROW, static_cast<int>(CHECK_TEXT.size()) + 1);
    }
}

}  // namespace torvex
