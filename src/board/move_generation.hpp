// Pseudo-legal move generation with move-ordering scores, into the shared move list.
#pragma once

#include <stdexcept>
#include <string>

#include "board/position.hpp"

namespace torvex {

// Thrown when a record is added to a full move list; what() is the exact message to print.
class MoveListOverflow : public std::runtime_error {
  public:
    explicit MoveListOverflow(const std::string& message) : std::runtime_error(message) {}
};

// Replaces the current ply's moves with the side to move's pseudo-legal moves.
// Quiet moves only when depth > 0; captures, en passant, promotions and castling always.
void generate_moves(Position& position, int depth);

}  // namespace torvex
