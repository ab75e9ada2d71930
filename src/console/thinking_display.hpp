// The computer's thinking on the right half of the screen: iteration numbers, the best line, the
// first root move with its value, and the two clocks. A key press stops the search.
#pragma once

#include "console/game_state.hpp"
#include "engine/engine_state.hpp"
#include "engine/root_search.hpp"
#include "platform/console.hpp"

namespace torvex {

constexpr int DISPLAY_COLUMN = 47;    // iteration numbers, best move, value, time, clocks
constexpr int BEST_LINE_COLUMN = 50;  // one entry of the best line per row from row 1
constexpr int BEST_MOVE_ROW = 15;
constexpr int VALUE_ROW = 16;

// Stops the search at a key press, and shows nothing: all that a brief console keeps of the
// thinking.
class KeyWatch : public RootSearchHooks {
  public:
    explicit KeyWatch(Console& console) : console_(console) {}

    // The key is consumed.
    bool stop_requested() override;
    // The same look at the keyboard within a root move, so that a key is answered at once.
    bool interrupted() override { return stop_requested(); }

  protected:
    Console& console_;
};

// The best line, one entry per row from row 1; returns the number of entries.
int print_best_line(const Position& position, Console& console);
// Both totals, in minutes and seconds, on rows 21 and 22.
void print_clocks(const GameState& game, Console& console);

class ThinkingDisplay : public KeyWatch {
  public:
    using KeyWatch::KeyWatch;

    void iteration_started(const EngineState& engine, int iteration) override;
    void first_move_searched(const EngineState& engine, int iteration, int value) override;
    void new_best_line(const EngineState& engine, int iteration, int value) override;

  private:
    void show_best_line(const EngineState& engine);

    // The rows of the best line shown last; a shorter one blanks the rest.
    int best_line_rows_ = 0;
};

}  // namespace torvex
