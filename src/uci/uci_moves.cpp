/*
 * Finds moves by their text and plays them on the root position. The generated list may hold moves
 * that are not legal, so a candidate is tested before its index is returned. An index counts only
 * for the list it came from: generating again or playing a move ends its use.
 */
#include "uci/uci_moves.hpp"

#include "board/legal_moves.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "board/move_notation.hpp"

namespace torvex {

int legal_move_index(EngineState& engine, std::string_view text) {
    rebase_root(engine);
    generate_moves(engine, 1);
    for (int index = 0; index < engine.ply_list_start[1]; ++index) {
        if (coordinate_move_text(engine.move_list[index]) == text && move_is_legal(engine, index)) {
            return index;
        }
    }
    return -1;
}

// Relies on a root list generated before, as legal_move_index does; it generates none itself.
int first_legal_root_move(EngineState& engine) {
    for (int index = 0; index < engine.ply_list_start[1]; ++index) {
        if (move_is_legal(engine, index)) {
            return index;
        }
    }
    return -1;
}

void play_at_root(EngineState& engine, int index) {
    make_move(engine, index);
    rebase_root(engine);
}

std::string line_text(EngineState& scratch, const std::array<MovePair, PLY_STACK_SIZE>& line,
                      int root_promotion) {
    std::string text;
    for (const MovePair& pair : line) {
        // A from of 0 marks the end of the line.
        if (pair.from == 0) {
            break;
        }
        // Past the first move the queen stands for any promotion: it is the first of the four.
        const bool first = text.empty();
        rebase_root(scratch);
        generate_moves(scratch, 1);
        int found = -1;
        for (int index = 0; index < scratch.ply_list_start[1] && found == -1; ++index) {
            const MoveRecord& move = scratch.move_list[index];
            if (move.from == pair.from && move.to == pair.to &&
                (!first || root_promotion == 0 || move.promotion == root_promotion) &&
                move_is_legal(scratch, index)) {
                found = index;
            }
        }
        if (found == -1) {
            break;
        }
        if (!text.empty()) {
            text += ' ';
        }
        text += coordinate_move_text(scratch.move_list[found]);
        // The next pair is looked up in the position after this move, so scratch is left changed,
        // at the last move found.
        play_at_root(scratch, found);
    }
    return text;
}

}  // namespace torvex
