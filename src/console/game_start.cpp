// Starting a game at the console: the settings file on the first start, the game file closed,
// and the board set up from a built-in position or with Shufflix pawns.
#include "console/game_start.hpp"

#include <array>

#include "board/starting_positions.hpp"
#include "console/board_display.hpp"
#include "console/settings_file.hpp"

namespace torvex {

void start_new_game(GameState& game, Console& console, GameRecord& record, int read_settings,
                    int position_number) {
    record.leave_game(game);
    if (read_settings == 1) {
        read_settings_file(game, console);
    }
    new_game(game, position_number);
    record.begin_game(game);
}

void shufflix_start(GameState& game, Console& console, GameRecord& record) {
    start_new_game(game, console, record, 0, 0);
    std::array<bool, 8> advanced{};
    // Re-seeding before every draw: the generator keeps part of its state across a re-seed, so
    // eight draws within one clock tick still differ.
    for (bool& file_advanced : advanced) {
        console.randomize();
        file_advanced = static_cast<int>(console.random() * 2 + 1) == 2;
    }
    place_shufflix_pawns(game, advanced);
    record.begin_game(game);
    draw_board_in_passing(game, console);
}

}  // namespace torvex
