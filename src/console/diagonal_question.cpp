#include "console/diagonal_question.hpp"

#include <string>
#include <vector>

#include "console/square_contents.hpp"

namespace torvex {

namespace {

// The diagonal through the square that climbs a file at each rank (1 to the right, -1 to the
// left), from its end on the lower rank to its end on the higher one.
std::vector<int> diagonal_through(int square, int file_step) {
    int file = square_file(square);
    int rank = square_rank(square);
    while (is_playing_square(make_square(file - file_step, rank - 1))) {
        file -= file_step;
        rank -= 1;
    }
    std::vector<int> squares;
    for (; is_playing_square(make_square(file, rank)); file += file_step, rank += 1) {
        squares.push_back(make_square(file, rank));
    }
    return squares;
}

// "Diagonal b1 to h7: d3 white bishop, e4 white pawn", as the question about a file or a rank
// answers; the diagonal of a corner's other direction is the corner alone.
Answer diagonal_line(const GameState& game, const std::vector<int>& squares, FileNames names) {
    std::string title = "Diagonal " + square_in_words(squares.front(), names);
    title += squares.size() == 1 ? " alone" : " to " + square_in_words(squares.back(), names);
    return line_of_squares(game, title, squares, names);
}

}  // namespace

Answer diagonals_answer(const GameState& game, std::string_view argument, FileNames names) {
    const int square = square_named(argument);
    if (square == 0) {
        return {sentence("/d takes a square, for example /d e4")};
    }
    Answer answer;
    for (const int file_step : {1, -1}) {
        const Answer line = diagonal_line(game, diagonal_through(square, file_step), names);
        answer.insert(answer.end(), line.begin(), line.end());
    }
    return answer;
}

}  // namespace torvex
