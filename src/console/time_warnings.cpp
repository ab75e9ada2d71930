#include "console/time_warnings.hpp"

#include <string>

#include "console/countdown.hpp"
#include "console/move_in_words.hpp"
#include "text/letter_case.hpp"

namespace torvex {

namespace {

// The row above the prompt, left of the clock lines.
constexpr int WARNING_ROW = 22;
constexpr std::size_t WARNING_WIDTH = 46;
// Higher and shorter than the tone after a reply, so that the two are not mistaken.
constexpr int WARNING_TONE = 1320;
constexpr double WARNING_TICKS = 1.5;

void show_warning(Console& console, const std::string& text) {
    console.move_cursor(WARNING_ROW, 1);
    console.print_text(text);
    // Nothing of what stood there before stays behind it.
    if (text.size() < WARNING_WIDTH) {
        console.blank_cells(WARNING_ROW, console.cursor_column(),
                            static_cast<int>(WARNING_WIDTH - text.size()));
    }
}

}  // namespace

void warn_if_time_short(GameState& game, Console& console) {
    if (!has_time_limit(game) || !clock_running(game)) {
        return;
    }
    const int side = game.side_to_move;
    const std::vector<int>& warnings = game.time_control.warnings;
    std::size_t& next = game.countdown.next_warning[side];
    const double left = seconds_left(game, console, side);
    if (left <= 0 || next >= warnings.size() || left > warnings[next]) {
        return;
    }
    // Marks passed together, between two looks, give one warning.
    int mark = warnings[next];
    while (next < warnings.size() && left <= warnings[next]) {
        mark = warnings[next];
        ++next;
    }
    if (game.beep_on) {
        console.beep();
    } else {
        console.tone(WARNING_TONE, WARNING_TICKS);
    }
    const std::string text =
        " " + capitalised(side_name(side)) + ": " + time_in_words(mark) + " left";
    console.speak(text);
    if (console.prints_clear_of_typing()) {
        show_warning(console, text);
    } else {
        game.countdown.waiting_warning = text;
    }
}

void show_waiting_warning(GameState& game, Console& console) {
    if (!game.countdown.waiting_warning.empty()) {
        console.print_text(game.countdown.waiting_warning, true);
        game.countdown.waiting_warning.clear();
    }
}

}  // namespace torvex
