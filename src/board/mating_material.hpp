// Whether mate is still possible by the material on the board, whatever is played.
#pragma once

#include "board/position.hpp"

namespace torvex {

// No sequence of legal moves can mate either side: the kings alone, a king and one knight or
// bishop against a king, or kings and bishops that all stand on squares of one colour.
bool neither_side_can_mate(const Position& position);

// The side has too little to mate with, however its opponent plays: its king alone, or its king
// and one knight or bishop. The loss of a side whose time runs out is then a draw.
bool side_cannot_mate(const Position& position, int side);

}  // namespace torvex
