#include "console/recent_moves_question.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "console/played_moves.hpp"

namespace torvex {

namespace {

constexpr std::size_t DEFAULT_COUNT = 5;
// The head and one row a half-move fill the rows above the prompt.
constexpr std::size_t MOST_SHOWN = ANSWER_ROWS - 1;

// The number typed, at least 1; 0 for anything else. A number beyond every game's length counts
// as that length, so that no number typed can overflow.
std::size_t count_named(std::string_view text) {
    constexpr std::size_t BEYOND_ANY_GAME = 100000;
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    std::size_t count = 0;
    for (const char digit : text) {
        count = std::min(count * 10 + static_cast<std::size_t>(digit - '0'), BEYOND_ANY_GAME);
    }
    return count;
}

std::string head(std::size_t asked, std::size_t shown, std::size_t played) {
    if (shown < asked && shown < played) {
        return "The last " + std::to_string(shown) + " half-moves (no more fit on the screen):";
    }
    if (shown < asked) {
        return shown == 1 ? "The only half-move played so far:"
                          : "The " + std::to_string(shown) + " half-moves played so far:";
    }
    return shown == 1 ? "The last half-move:"
                      : "The last " + std::to_string(shown) + " half-moves:";
}

// "23. white: knight g1 to f3, check." and "23 ... black: pawn e7 to e5."
std::string numbered_in_words(const PlayedMove& move) {
    return std::to_string(move.number) + (move.side == WHITE ? ". white: " : " ... black: ") +
           move.words + ".";
}

}  // namespace

Answer recent_moves_answer(const PgnGame& game, std::string_view argument, FileNames names) {
    const std::size_t asked = argument.empty() ? DEFAULT_COUNT : count_named(argument);
    if (asked == 0) {
        return {sentence("/r takes a number of half-moves, 1 or more, for example /r 8")};
    }
    const std::vector<PlayedMove> moves = played_moves(game, names);
    if (moves.empty()) {
        return {sentence("No move has been played yet.")};
    }
    const std::size_t shown = std::min({asked, moves.size(), MOST_SHOWN});
    Answer answer{sentence(head(asked, shown, moves.size()))};
    for (std::size_t k = moves.size() - shown; k < moves.size(); ++k) {
        answer.push_back(sentence(numbered_in_words(moves[k])));
    }
    return answer;
}

}  // namespace torvex
