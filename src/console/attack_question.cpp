#include "console/attack_question.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/piece_sets.hpp"
#include "board/square_attackers.hpp"
#include "console/move_in_words.hpp"
#include "console/square_contents.hpp"
#include "console/usual_values.hpp"
#include "console/word_lists.hpp"
#include "text/letter_case.hpp"

namespace torvex {

namespace {

// The kinds that can hang, the most valuable first: a king is in check, never hanging.
constexpr std::array<int, 5> HANGING_KINDS{QUEEN, ROOK, BISHOP, KNIGHT, PAWN};
// A king cannot be taken, so every other piece is worth less than it.
constexpr int KING_WORTH = 100;

// The position asked about, and how its squares are named.
struct View {
    const GameState& game;
    FileNames names;

    int code(int square) const { return game.board[square]; }
    std::string name(int square) const { return square_in_words(square, names); }
};

int exchange_value(int code) {
    return piece_kind(code) == KING ? KING_WORTH : usual_value(code);
}

// The cheapest first, as an exchange on the square would bring them in.
std::vector<int> attackers_cheapest_first(const View& view, int square, int side) {
    std::vector<int> squares;
    for_each_square(attackers_of(view.game, square, side),
                    [&](int from) { squares.push_back(from); });
    std::stable_sort(squares.begin(), squares.end(), [&](int a, int b) {
        return exchange_value(view.code(a)) < exchange_value(view.code(b));
    });
    return squares;
}

// "the knight f3, the bishop b2", each with " (worth less)" when worth less than attacked_code.
std::string pieces_on(const View& view, const std::vector<int>& squares,
                      int attacked_code = EMPTY) {
    std::vector<std::string> pieces;
    for (const int square : squares) {
        std::string words =
            "the " + std::string(piece_name(view.code(square))) + " " + view.name(square);
        if (attacked_code != EMPTY &&
            exchange_value(view.code(square)) < exchange_value(attacked_code)) {
            words += " (worth less)";
        }
        pieces.push_back(words);
    }
    return joined_with_and(pieces);
}

// "white attacks with the knight f3 and the bishop b2", "no black piece defends".
std::string side_clause(const View& view, int side, const std::vector<int>& squares,
                        std::string_view verb) {
    const std::string side_word(side_name(side));
    if (squares.empty()) {
        return "no " + side_word + " piece " + std::string(verb);
    }
    return side_word + " " + std::string(verb) + " with " + pieces_on(view, squares);
}

bool attacked_by_less(const View& view, int code, const std::vector<int>& attackers) {
    return !attackers.empty() && exchange_value(view.code(attackers[0])) < exchange_value(code);
}

// "The pawn is attacked twice and defended once: it is attacked more often than defended."
std::string verdict(const View& view, int code, const std::vector<int>& attackers,
                    const std::vector<int>& defenders) {
    const std::string piece = "The " + std::string(piece_name(code));
    if (piece_kind(code) == KING) {
        return piece + (attackers.empty() ? " is not in check." : " is in check.");
    }
    if (attackers.empty()) {
        return piece + " is not attacked.";
    }
    const int attacks = static_cast<int>(attackers.size());
    const int defences = static_cast<int>(defenders.size());
    std::string text = piece + " is attacked " + times_in_words(attacks);
    text += defences == 0 ? " and not defended" : " and defended " + times_in_words(defences);
    std::vector<std::string> notes;
    if (defences > 0 && attacks > defences) {
        notes.emplace_back("more often than defended");
    }
    if (attacked_by_less(view, code, attackers)) {
        notes.emplace_back("by a piece worth less");
    }
    if (!notes.empty()) {
        text += ": it is attacked " + joined_with_and(notes);
    }
    return text + ".";
}

// On an empty square both sides attack; a piece's own side defends it.
Answer attacks_on_square(const View& view, int square) {
    const int code = view.code(square);
    const std::string head = view.name(square) + ", " + contents(view.game, square) + ": ";
    if (code == EMPTY) {
        return {sentence(
            head +
            side_clause(view, WHITE, attackers_cheapest_first(view, square, WHITE), "attacks") +
            "; " +
            side_clause(view, BLACK, attackers_cheapest_first(view, square, BLACK), "attacks") +
            ".")};
    }
    const int owner = code > 0 ? WHITE : BLACK;
    const std::vector<int> attackers = attackers_cheapest_first(view, square, -owner);
    const std::vector<int> defenders = attackers_cheapest_first(view, square, owner);
    return {sentence(head + side_clause(view, -owner, attackers, "attacks") + "; " +
                     side_clause(view, owner, defenders, "defends") + "."),
            sentence(verdict(view, code, attackers, defenders))};
}

// "White's rook a1 is attacked by the bishop g7 and not defended.", or nothing when the piece
// does not hang.
std::string hanging_sentence(const View& view, int square) {
    const int code = view.code(square);
    const int owner = code > 0 ? WHITE : BLACK;
    const std::vector<int> attackers = attackers_cheapest_first(view, square, -owner);
    const std::vector<int> defenders = attackers_cheapest_first(view, square, owner);
    if (attackers.empty() || (!defenders.empty() && !attacked_by_less(view, code, attackers))) {
        return "";
    }
    std::string text = capitalised(side_name(owner)) + "'s " + std::string(piece_name(code)) + " " +
                       view.name(square) + " is attacked by " + pieces_on(view, attackers, code);
    text += attackers.size() > 1 ? "," : "";
    return text + (defenders.empty() ? " and not defended."
                                     : " and defended by " + pieces_on(view, defenders) + ".");
}

Answer hanging_pieces(const View& view) {
    Answer answer{sentence("Pieces attacked and not defended, or attacked by a piece worth less:")};
    for (const int side : {WHITE, BLACK}) {
        const std::size_t before = answer.size();
        for (const int kind : HANGING_KINDS) {
            for_each_square(pieces_of(view.game, side * kind), [&](int square) {
                if (const std::string text = hanging_sentence(view, square); !text.empty()) {
                    answer.push_back(sentence(text));
                }
            });
        }
        if (answer.size() == before) {
            answer.push_back(sentence(capitalised(side_name(side)) + ": none."));
        }
    }
    return answer;
}

}  // namespace

Answer attacks_answer(const GameState& game, std::string_view argument, FileNames names) {
    const View view{game, names};
    if (argument.empty()) {
        return hanging_pieces(view);
    }
    if (const int square = square_named(argument); square != 0) {
        return attacks_on_square(view, square);
    }
    return {sentence("/a takes a square, or nothing for the hanging pieces, for example /a e5")};
}

}  // namespace torvex
