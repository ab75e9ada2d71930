#include "board/perft.hpp"

#include <algorithm>
#include <stdexcept>

#include "board/attack.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "board/move_notation.hpp"
#include "board/piece_sets.hpp"

namespace torvex {

namespace {

// The squares whose moves need the king tested after them. When the side to move is not in check,
// a move of any other piece leaves its king attacked only by opening a line from the king through
// the square the piece leaves, and only a line on which an enemy piece moves that way; the piece's
// new square can only close a line. So the king's square and those lines are the ones to test,
// and with an en passant target the squares of the pawns that may take it, since that capture
// also empties the square of the pawn taken; in check, every square is.
uint64_t squares_to_test(const Position& state) {
    const int side = state.side_to_move;
    const int king = king_square(state, side);
    if (square_attacked(state, king, -side) != 0) {
        return ~uint64_t{0};
    }
    const uint64_t queens = pieces_of(state, -side * QUEEN);
    const uint64_t diagonal = pieces_of(state, -side * BISHOP) | queens;
    const uint64_t straight = pieces_of(state, -side * ROOK) | queens;
    const int b = bit_index_of(king);
    uint64_t squares = square_bit(king);
    for (int d = 0; d < 8; ++d) {
        const uint64_t line = SQUARE_REACH.line[d][b];
        if ((line & (d < 4 ? diagonal : straight)) != 0) {
            squares |= line;
        }
    }
    const int target = state.ep_target[state.ply];
    if (target != 0) {
        squares |= square_bit(target - 9 * side) | square_bit(target - 11 * side);
    }
    return squares;
}

// Whether the move just made from the square from left the mover's king safe; only a move from a
// square of to_test can have exposed it.
inline bool mover_king_safe(const Position& state, uint64_t to_test, int from) {
    return (to_test & square_bit(from)) == 0 || !king_attacked(state, -state.side_to_move);
}

// Generates the moves of the side to move and calls visit(index) with each legal one made. Every
// move is made and taken back, so a count exercises make and unmake as fully as generation.
template <typename Visit>
inline void for_each_legal_move(Position& state, Visit&& visit) {
    const uint64_t to_test = squares_to_test(state);
    generate_moves(state, 1);
    const int first = state.ply_list_start[state.ply];
    const int end = state.ply_list_start[state.ply + 1];
    for (int index = first; index < end; ++index) {
        make_move<EvaluationInputs::skipped>(state, index);
        if (mover_king_safe(state, to_test, state.move_list[index].from)) {
            visit(index);
        }
        unmake_move(state, index);
    }
}

// The last ply has a loop of its own, with no call between making a move and taking it back.
uint64_t count_leaves(Position& state, int depth) {
    uint64_t nodes = 0;
    if (depth == 1) {
        for_each_legal_move(state, [&](int) { ++nodes; });
    } else {
        for_each_legal_move(state, [&](int) { nodes += count_leaves(state, depth - 1); });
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
    for_each_legal_move(state, [&](int index) {
        const uint64_t nodes = depth > 1 ? count_leaves(state, depth - 1) : 1;
        counts.emplace_back(coordinate_move_text(state.move_list[index]), nodes);
    });
    state.last_made_move = last_made_move;
    std::sort(counts.begin(), counts.end());
    return counts;
}

}  // namespace torvex
