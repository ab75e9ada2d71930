// Moves in the engine protocol's from-to form (e2e4, e7e8q, castling as the king's two-square
// step), found among the legal moves of the side to move and played at the root.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/engine_state.hpp"

namespace torvex {

// Generates the root moves and returns the index of the legal one whose from-to form is text, or
// -1. A promotion needs its letter.
int legal_move_index(EngineState& engine, std::string_view text);
// The first legal move of the root list as it stands, or -1.
int first_legal_root_move(EngineState& engine);
// Plays move_list[index] of the root list and makes the new position the root.
void play_at_root(EngineState& engine, int index);
// The line in from-to forms separated by blanks, as far as its moves are legal one after another.
// A line keeps no promotion piece: root_promotion is that of its first move (0: any, shown as the
// queen), and a later promotion is shown as one to a queen.
std::string line_text(EngineState& scratch, const std::array<MovePair, PLY_STACK_SIZE>& line,
                      int root_promotion);

}  // namespace torvex
