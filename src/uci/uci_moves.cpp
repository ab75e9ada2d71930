#include "uci/uci_moves.hpp"

#include "board/legal_moves.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "board/move_notation.hpp"

namespace torvex {

namespace {

constexpr std::size_t PLAIN_MOVE_LENGTH = 4;

bool matches(const MoveRecord& move, std::string_view text) {
    const std::string form = coordinate_move_text(move);
    if (form == text) {
        return true;
    }
    return text.size() == PLAIN_MOVE_LENGTH && move.promotion == QUEEN &&
           std::string_view(form).substr(0, PLAIN_MOVE_LENGTH) == text;
}

}  // namespace

int legal_move_index(EngineState& state, std::string_view text) {
    rebase_root(state);
    generate_moves(state, 1);
    for (int index = 0; index < state.ply_list_start[1]; ++index) {
        if (matches(state.move_list[index], text) && move_is_legal(state, index)) {
            return index;
        }
    }
    return -1;
}

int first_legal_root_move(EngineState& state) {
    for (int index = 0; index < state.ply_list_start[1]; ++index) {
        if (move_is_legal(state, index)) {
            return index;
        }
    }
    return -1;
}

void play_at_root(EngineState& state, int index) {
    make_move(state, index);
    rebase_root(state);
}

std::string line_text(EngineState& scratch, const std::array<MovePair, PLY_STACK_SIZE>& line) {
    std::string text;
    for (const MovePair& pair : line) {
        if (pair.from == 0) {
            break;
        }
        const MoveRecord plain{pair.from, pair.to};
        const int index = legal_move_index(scratch, coordinate_move_text(plain));
        if (index == -1) {
            break;
        }
        if (!text.empty()) {
            text += ' ';
        }
        text += coordinate_move_text(scratch.move_list[index]);
        play_at_root(scratch, index);
    }
    return text;
}

}  // namespace torvex
