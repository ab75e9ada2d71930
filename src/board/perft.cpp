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
uint64_t squares_to_test(const Position& position) {
    const int side = position.side_to_move;
    const int king = king_square(position, side);
    if (square_attacked(position, king, -side) != 0) {
        return ~uint64_t{0};
    }
    const uint64_t queens = pieces_of(position, -side * QUEEN);
    const uint64_t diagonal = pieces_of(position, -side * BISHOP) | queens;
    const uint64_t straight = pieces_of(position, -side * ROOK) | queens;
    const int b = bit_index_of(king);
    uint64_t squares = square_bit(king);
    for (int d = 0; d < 8; ++d) {
        const uint64_t line = SQUARE_REACH.line[d][b];
        if ((line & (d < 4 ? diagonal : straight)) != 0) {
            squares |= line;
        }
    }
    const int target = position.ep_target[position.ply];
    if (target != 0) {
        squares |= square_bit(target - 9 * side) | square_bit(target - 11 * side);
    }
    return squares;
}

// Whether the move just made from the square from left the mover's king safe; only a move from a
// square of to_test can have exposed it.
inline bool mover_king_safe(const Position& position, uint64_t to_test, int from) {
    return (to_test & square_bit(from)) == 0 || !king_attacked(position, -position.side_to_move);
}

// Generates the moves of the side to move and calls visit(index) with each legal one made. Every
// move is made and taken back, so a count exercises make and unmake as fully as generation.
template <typename Visit>
inline void for_each_legal_move(Position& position, Visit&& visit) {
    const uint64_t to_test = squares_to_test(position);
    generate_moves(position, 1);
    const int first = position.ply_list_start[position.ply];
    const int end = position.ply_list_start[position.ply + 1];
    for (int index = first; index < end; ++index) {
        make_move<EvaluationInputs::skipped>(position, index);
        if (mover_king_safe(position, to_test, position.move_list[index].from)) {
            visit(index);
        }
        unmake_move(position, index);
    }
}

// The last ply has a loop of its own, with no call between making a move and taking it back.
uint64_t count_leaves(Position& position, int depth) {
    uint64_t nodes = 0;
    if (depth == 1) {
        for_each_legal_move(position, [&](int) { ++nodes; });
    } else {
        for_each_legal_move(position, [&](int) { nodes += count_leaves(position, depth - 1); });
    }
    return nodes;
}

void check_depth(const Position& position, int depth) {
    if (depth > PLY_STACK_SIZE - 1 - position.ply) {
        throw std::out_of_range("perft depth " + std::to_string(depth) +
                                " goes beyond the ply stack");
    }
}

}  // namespace

uint64_t perft(Position& position, int depth) {
    if (depth <= 0) {
        return 1;
    }
    check_depth(position, depth);
    const int last_made_move = position.last_made_move;
    const uint64_t nodes = count_leaves(position, depth);
    position.last_made_move = last_made_move;
    return nodes;
}

std::vector<std::pair<std::string, uint64_t>> perft_divide(Position& position, int depth) {
    std::vector<std::pair<std::string, uint64_t>> counts;
    if (depth <= 0) {
        return counts;
    }
    check_depth(position, depth);
    const int last_made_move = position.last_made_move;
    for_each_legal_move(position, [&](int index) {
        const uint64_t nodes = depth > 1 ? count_leaves(position, depth - 1) : 1;
        counts.emplace_back(coordinate_move_text(position.move_list[index]), nodes);
    });
    position.last_made_move = last_made_move;
    std::sort(counts.begin(), counts.end());
    return counts;
}

}  // namespace torvex
