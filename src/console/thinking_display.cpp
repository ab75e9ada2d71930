#include "console/thinking_display.hpp"

#include <algorithm>
#include <cmath>

#include "board/move_notation.hpp"
#include "console/countdown.hpp"

namespace torvex {

namespace {

constexpr int FIRST_MOVE_LINE_COLUMN = 38;
constexpr int SECONDS_PER_MINUTE = 60;
// "e2-e4 ": two square names, the dash and a blank.
constexpr int BEST_LINE_ENTRY_WIDTH = 6;

void print_total_time(Console& console, int row, const char* label, int32_t total) {
    const int32_t minutes = total / SECONDS_PER_MINUTE;
    console.move_cursor(row, DISPLAY_COLUMN);
    console.print_text(label);
    console.print_number(minutes);
    console.print_text(":");
    console.print_number(total - SECONDS_PER_MINUTE * minutes, true);
}

// Nothing of a longer text printed there before stays behind the cursor on its row.
void blank_rest_of_row(Console& console) {
    console.blank_cells(console.cursor_row(), console.cursor_column(),
                        Screen::COLUMNS - console.cursor_column() + 1);
}

}  // namespace

bool KeyWatch::stop_requested() {
    return !console_.poll_key().empty();
}

void ThinkingDisplay::iteration_started(const EngineState& /*engine*/, int iteration) {
    console_.move_cursor(iteration, DISPLAY_COLUMN);
    console_.print_number(iteration);
}

void ThinkingDisplay::first_move_searched(const EngineState& engine, int iteration, int value) {
    console_.print_text("", true);
    console_.move_cursor(BEST_MOVE_ROW, DISPLAY_COLUMN);
    console_.print_text(" Best Move: ");
    console_.print_text(move_text(engine, 0));
    console_.move_cursor(VALUE_ROW, DISPLAY_COLUMN);
    console_.print_text(" Value = ");
    console_.print_number(value);
    blank_rest_of_row(console_);
    console_.print_text("", true);
    console_.move_cursor(iteration, FIRST_MOVE_LINE_COLUMN);
    show_best_line(engine);
    console_.print_text(" ");
}

void ThinkingDisplay::new_best_line(const EngineState& engine, int /*iteration*/, int /*value*/) {
    show_best_line(engine);
}

// The cursor stays behind the line's last entry, where the move played is written at the end.
// A line long enough to reach the best move and its value runs over them until they are written
// again; blanking there would only cut those lines short.
void ThinkingDisplay::show_best_line(const EngineState& engine) {
    const int rows = print_best_line(engine, console_);
    for (int row = rows + 1; row <= best_line_rows_; ++row) {
        if (row != BEST_MOVE_ROW && row != VALUE_ROW) {
            console_.blank_cells(row, BEST_LINE_COLUMN, BEST_LINE_ENTRY_WIDTH);
        }
    }
    best_line_rows_ = rows;
}

int print_best_line(const Position& position, Console& console) {
    const auto& line = position.best_line[0];
    int k = 0;
    for (; k < PLY_STACK_SIZE && line[k].from != 0; ++k) {
        console.move_cursor(k + 1, BEST_LINE_COLUMN);
        console.print_text(square_name(line[k].from));
        console.print_text("-");
        console.print_text(square_name(line[k].to));
        console.print_text(" ");
    }
    return k;
}

void print_clocks(const GameState& game, Console& console) {
    if (has_time_limit(game)) {
        // The time left, in whole seconds, takes the place of the time used.
        const auto whole_seconds = [&game](int side) {
            return static_cast<int32_t>(
                std::max(0.0, std::floor(game.countdown.seconds_left[side])));
        };
        print_total_time(console, 21, " White Time Left:  ", whole_seconds(WHITE));
        print_total_time(console, 22, " Black Time Left:  ", whole_seconds(BLACK));
        return;
    }
    print_total_time(console, 21, " White Total Time: ", game.white_time_total);
    print_total_time(console, 22, " Black Total Time: ", game.black_time_total);
}

}  // namespace torvex
