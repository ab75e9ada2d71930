#include "console/action_words.hpp"

#include <cmath>
#include <cstdio>

#include "console/move_in_words.hpp"
#include "console/square_in_words.hpp"

namespace torvex {

namespace {

// Below this many hundredths of a pawn neither side is said to be better.
constexpr int LEVEL_MARGIN = 30;
// A score this close to the mate value means the side to move can take the king.
constexpr int KING_CAPTURE_MARGIN = 100;

std::string pseudo_legal_move_in_words(const GameState& game, const MoveRecord& move,
                                       FileNames files) {
    std::string words(piece_name(piece_kind(game.board[move.from])));
    words += " " + square_in_words(move.from, files);
    words += move.captured != 0 ? " takes " : " to ";
    words += square_in_words(move.to, files);
    if (move.promotion != 0) {
        words += " promotes to " + std::string(piece_name(move.promotion));
    }
    return words;
}

std::string pawns(int hundredths) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", hundredths / 100.0);
    return text;
}

}  // namespace

void tell(Console& console, const std::string& shown, const std::string& said) {
    if (console.brief()) {
        // A line of its own, also after a text that a command left open (" New Game ").
        if (console.cursor_column() != 1) {
            console.print_text("", true);
        }
        console.print_text(" " + shown, true);
    }
    console.speak(said);
}

void tell(Console& console, const std::string& text) {
    tell(console, text, text);
}

std::string side_to_move_words(const GameState& game) {
    return std::string(side_name(game.side_to_move)) + " to move";
}

void tell_start(const GameState& game, Console& console, std::string_view position_name) {
    tell(console, std::string(position_name) + ", " + side_to_move_words(game));
}

std::string move_list_in_words(const GameState& game, int first, FileNames files) {
    std::string words = std::to_string(game.move_count - first) + " moves";
    for (int index = first; index < game.move_count; ++index) {
        words += index == first ? ": " : ", ";
        words += pseudo_legal_move_in_words(game, game.move_list[index], files);
    }
    return words;
}

std::string assessment_in_words(const GameState& game, int score) {
    const std::string head = "Assessment " + std::to_string(score) + ": ";
    const std::string mover(side_name(game.side_to_move));
    if (score >= MATE_VALUE - KING_CAPTURE_MARGIN) {
        return head + mover + " can take the king";
    }
    if (std::abs(score) < LEVEL_MARGIN) {
        return head + "the position is about level";
    }
    const std::string better(side_name(score > 0 ? game.side_to_move : -game.side_to_move));
    return head + better + " is better by " + pawns(std::abs(score)) + " pawns";
}

}  // namespace torvex
