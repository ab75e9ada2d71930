/*
 * Judges from piece counts alone whether mate is out of reach, for both sides together or for one.
 * Any pawn, rook or queen settles the matter at once, and only then are knights and bishops
 * counted. Square colours matter only in the test for both sides.
 */
#include "board/mating_material.hpp"

#include <bit>

#include "board/piece_sets.hpp"

namespace torvex {

namespace {

// The light squares: a1 is dark, b1 light, and the colour alternates along ranks and files.
constexpr uint64_t LIGHT_SQUARES = 0x55AA55AA55AA55AA;

// Codes run from -KING to KING, so the shift puts the black king's set at index 0.
uint64_t squares_of(const Position& position, int code) {
    return position.piece_sets.sets[code + KING];
}

int count_of(const Position& position, int code) {
    return std::popcount(squares_of(position, code));
}

bool has_mating_force(const Position& position, int side) {
    return count_of(position, side * PAWN) + count_of(position, side * ROOK) +
               count_of(position, side * QUEEN) >
           0;
}

int minor_count(const Position& position, int side) {
    return count_of(position, side * KNIGHT) + count_of(position, side * BISHOP);
}

}  // namespace

bool neither_side_can_mate(const Position& position) {
    if (has_mating_force(position, WHITE) || has_mating_force(position, BLACK)) {
        return false;
    }
    if (minor_count(position, WHITE) + minor_count(position, BLACK) <= 1) {
        return true;
    }
    // With two or more minor pieces, a single knight among them is enough to leave mate possible,
    // even one knight each.
    if (count_of(position, KNIGHT) + count_of(position, -KNIGHT) > 0) {
        return false;
    }
    const uint64_t bishops = squares_of(position, BISHOP) | squares_of(position, -BISHOP);
    // One bishop on each colour makes both tests fail, whichever sides own them.
    return (bishops & LIGHT_SQUARES) == 0 || (bishops & ~LIGHT_SQUARES) == 0;
}

bool side_cannot_mate(const Position& position, int side) {
    return !has_mating_force(position, side) && minor_count(position, side) <= 1;
}

}  // namespace torvex
