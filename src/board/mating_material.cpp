#include "board/mating_material.hpp"

#include <bit>

#include "board/piece_sets.hpp"

namespace torvex {

namespace {

// The light squares: a1 is dark, b1 light, and the colour alternates along ranks and files.
constexpr uint64_t LIGHT_SQUARES = 0x55AA55AA55AA55AA;

uint64_t squares_of(const Position& state, int code) {
    return state.piece_sets.sets[code + KING];
}

int count_of(const Position& state, int code) {
    return std::popcount(squares_of(state, code));
}

bool has_mating_force(const Position& state, int side) {
    return count_of(state, side * PAWN) + count_of(state, side * ROOK) +
               count_of(state, side * QUEEN) >
           0;
}

int minor_count(const Position& state, int side) {
    return count_of(state, side * KNIGHT) + count_of(state, side * BISHOP);
}

}  // namespace

bool neither_side_can_mate(const Position& state) {
    if (has_mating_force(state, WHITE) || has_mating_force(state, BLACK)) {
        return false;
    }
    if (minor_count(state, WHITE) + minor_count(state, BLACK) <= 1) {
        return true;
    }
    if (count_of(state, KNIGHT) + count_of(state, -KNIGHT) > 0) {
        return false;
    }
    const uint64_t bishops = squares_of(state, BISHOP) | squares_of(state, -BISHOP);
    return (bishops & LIGHT_SQUARES) == 0 || (bishops & ~LIGHT_SQUARES) == 0;
}

bool side_cannot_mate(const Position& state, int side) {
    return !has_mating_force(state, side) && minor_count(state, side) <= 1;
}

}  // namespace torvex
