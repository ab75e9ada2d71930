// Starting a game at the console: the settings file on the first start, the game file closed,
// and the board set up from a built-in position or with Shufflix pawns.
#include "console/game_start.hpp"

#include <array>

#include "board/starting_positions.hpp"
#include "console/board_display.hpp"
#include "console/settings_file.hpp"

namespace torvex {

namespace {

// The counters of each built-in position, from the moves that lead to it (1.e4 e6 2.d4 d5 3.Nc3
// Nf6 4.Bg5 Be7 for the French defence): the half-moves since the last capture or pawn move, and
// the number of white's next move. The game's record starts from them.
struct StartCounters {
    int quiet_plies;
    int move_number;
};
constexpr std::array<StartCounters, STARTING_POSITION_COUNT> START_COUNTERS{{
    {0, 1},  // the standard start
    {4, 6},  // Ruy Lopez, after 5.O-O Be7
    {4, 5},  // Queen's Gambit Orthodox, after 4.Bg5 Nbd7
    {4, 5},  // French defence, after 4.Bg5 Be7
    {2, 3},  // English opening, after 2.Nc3 Nc6
    {1, 3},  // Dutch defence, after 2.c4 Nf6
    {1, 5},  // Sicilian defence, after 4.Nxd4 Nf6
}};

}  // namespace

void start_new_game(GameState& game, Console& console, GameRecord& record, int read_settings,
                    int position_number) {
    record.leave_game(game);
    if (read_settings == 1) {
        read_settings_file(game, console);
    }
    new_game(game, position_number);
    const StartCounters& counters = START_COUNTERS[static_cast<std::size_t>(position_number)];
    record.begin_game(game, counters.quiet_plies, counters.move_number);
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
