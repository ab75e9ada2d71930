#include "board/perft.hpp"

#include <algorithm>
#include <stdexcept>

#include "board/attack.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "board/move_notation.hpp"

namespace torvex {

namespace {

// The side that has just moved must not have left its king attacked.
inline bool mover_king_safe(const Position& state) {
    return !king_attacked(state, -state.side_to_move);
}

// Every leaf move is made and tested, so the count exercises make, unmake and the attack test
// as fully as generation; the moves are made without the evaluation's inputs, which no count needs.
uint64_t count_leaves(Position& state, int depth) {
    generate_moves(state, 1);
    const int first = state.ply_list_start[state.ply];
    const int end = state.ply_list_start[state.ply + 1];
    uint64_t nodes = 0;
    for (int index = first; index < end; ++index) {
        make_move<EvaluationInputs::skipped>(state, index);
        if (mover_king_safe(state)) {
            nodes += depth > 1 ? count_leaves(state, depth - 1) : 1;
        }
        unmake_move(state, index);
    }
    return nodes;
}

void check_depth(const Position& state, int depth) {
    if (depth > PLY_STACK_SIZE - 1 - state.ply) {
        throw std::out_of_range("perft depth " + std::to_string(depth) +
                                " goes beyond the ply stack");
    }
}

}  // namespace

uint64_t perft(Position& state, int depth) {
    if (depth <= 0) {
        return 1;
    }
    check_depth(state, depth);
    const int last_made_move = state.last_made_move;
    const uint64_t nodes = count_leaves(state, depth);
    state.last_made_move = last_made_move;
    return nodes;
}

std::vector<std::pair<std::string, uint64_t>> perft_divide(Position& state, int depth) {
    std::vector<std::pair<std::string, uint64_t>> counts;
    if (depth <= 0) {
        return counts;
    }
    check_depth(state, depth);
    const int last_made_move = state.last_made_move;
    generate_moves(state, 1);
    const int first = state.ply_list_start[state.ply];
    const int end = state.ply_list_start[state.ply + 1];
    for (int index = first; index < end; ++index) {
        make_move<EvaluationInputs::skipped>(state, index);
        if (mover_king_safe(state)) {
            const uint64_t nodes = depth > 1 ? count_leaves(state, depth - 1) : 1;
            counts.emplace_back(coordinate_move_text(state.move_list[index]), nodes);
        }
        unmake_move(state, index);
    }
    state.last_made_move = last_made_move;
    std::sort(counts.begin(), counts.end());
    return counts;
}

}  // namespace torvex
