// A game from the standard start at a scripted console, with its record, for the tests of the
// commands that play and report on it.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "console/game_record.hpp"
#include "console/move_entry.hpp"
#include "support/positions.hpp"
#include "support/scripted_console.hpp"

namespace torvex::testing {

class ConsoleGame : public ::testing::Test {
  protected:
    GameState state = position_from_fen(START_FEN);
    ScriptedConsole scripted;
    Console& console = scripted.console();
    GameRecord record{scripted.console()};

    void play(const char* move) {
        ASSERT_TRUE(try_player_move(state, console, record, move).played);
    }
    // What the command prints, on a cleared screen as the command loop leaves it.
    template <typename Command>
    std::string output_of(Command command) {
        console.clear_screen();
        const std::size_t start = scripted.transcript().size();
        command();
        return scripted.transcript().substr(start);
    }
};

}  // namespace torvex::testing
