#include "board/piece_sets.hpp"

#include "board/centre_values.hpp"

namespace torvex {

void refresh_square_sets(Position& position) {
    position.piece_sets.sets.fill(0);
    uint64_t touched = 0;
    uint64_t centre_sums = 0;
    for (int rank = 1; rank <= 8; ++rank) {
        for (int file = 1; file <= 8; ++file) {
            const int square = make_square(file, rank);
            const int code = position.board[square];
            // A code no piece has (only a damaged state holds one) stays out of every set.
            if (code >= -KING && code <= KING) {
                pieces_of(position, code) |= square_bit(square);
                centre_sums += CENTRE_TABLE[square] * centre_sum_unit(code);
            }
            if (position.touch_count[square] > 0) {
                touched |= square_bit(square);
            }
        }
    }
    position.touched_squares[position.ply] = touched;
    position.centre_sums[position.ply] = centre_sums;
}

}  // namespace torvex
