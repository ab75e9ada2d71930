#include "console/move_entry.hpp"

#include "board/attack.hpp"
#include "board/make_move.hpp"
#include "board/move_generation.hpp"
#include "board/move_notation.hpp"
#include "console/move_in_words.hpp"

namespace torvex {

namespace {

constexpr int NOT_FOUND = -1;

// The first generated move of the current ply with these squares, or NOT_FOUND.
int find_generated_move(GameState& state, int from, int to) {
    generate_moves(state, 1);
    const int first = state.ply_list_start[state.ply];
    const int end = state.ply_list_start[state.ply + 1];
    for (int index = first; index < end; ++index) {
        if (state.move_list[index].from == from && state.move_list[index].to == to) {
            return index;
        }
    }
    return NOT_FOUND;
}

// The promotion records stand in the order queen, knight, bishop, rook.
int promotion_offset(std::string_view text) {
    if (text.size() < 5) {
        return 0;
    }
    switch (text[4]) {
        case 'N':
            return 1;
        case 'B':
            return 2;
        case 'R':
            return 3;
        default:
            return 0;
    }
}

// The player knows the move; hearing its squares (and the piece a pawn becomes) confirms that it
// was taken.
std::string move_briefly(const GameState& state, const MoveRecord& move) {
    std::string words = square_name(state, move.from) + " " + square_name(state, move.to);
    if (move.promotion != 0) {
        words += " ";
        words += piece_name(move.promotion);
    }
    return words;
}

}  // namespace

void print_move(const GameState& state, Console& console, int index) {
    console.print_text(move_text(state, index));
}

int try_player_move(GameState& state, Console& console, GameRecord& record, std::string_view text) {
    if (text.size() < 4) {
        return 0;
    }
    const int from = parse_square(text.substr(0, 2));
    const int to = parse_square(text.substr(2, 2));
    int index = find_generated_move(state, from, to);
    if (index == NOT_FOUND) {
        return 0;
    }
    if (state.ply != 0) {
        // A move found one ply up would lie beyond the new root's range, where the next list made
        // after it (PM) overwrites it before a take back can unmake it; the root's own list keeps
        // it safe.
        rebase_root(state);
        index = find_generated_move(state, from, to);
    }
    if (state.move_list[index].promotion != 0) {
        index += promotion_offset(text);
    }

    console.print_text(" Your Move: ");
    print_move(state, console, index);
    const int saved_last_move = state.last_made_move;
    make_move(state, index);
    const int mover = -state.side_to_move;
    if (king_attacked(state, mover)) {
        const std::string refusal =
            std::string(mover == WHITE ? " White king on " : " Black king on ") +
            square_name(state, king_square(state, mover)) + " is being checked";
        console.announce(refusal);
        unmake_move(state, index);
        state.last_made_move = saved_last_move;
        return 0;
    }
    console.print_text("", true);
    console.speak(move_briefly(state, state.move_list[index]));
    record.record_move(state, index);
    return 1;
}

}  // namespace torvex
