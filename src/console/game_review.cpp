/*
 * Steps through a loaded game under typed commands, showing each answer on the screen and then
 * speaking it in a second form. run reads a line and either passes a question on with the game so
 * far, ends the review, or lets obey move to another position and return a description, which show
 * calls once for the screen and once for the voice. A position is reached by replaying the moves
 * from the stored start, so going back needs no undoing. The position, its ply and the move that
 * led there are set together in go_to, and the answers rely on their agreeing.
 */
#include "console/game_review.hpp"

#include <functional>
#include <memory>
#include <vector>

#include "board/fen.hpp"
#include "board/make_move.hpp"
#include "console/answer_layout.hpp"
#include "console/game_fen.hpp"
#include "console/move_in_words.hpp"
#include "console/questions.hpp"
#include "text/letter_case.hpp"

namespace torvex {

namespace {

constexpr const char* PROMPT = " Review: ";
constexpr const char* KEYS =
    "Enter or n: next move, b: back, s: start, e: end, g 12: white's move 12, "
    "p: play on from here, EN: end; questions as in play (/p, /m, /f ...)";

// How an answer is given: on the screen the squares are letters and a move has its notation
// beside its words; aloud, the squares are said as the player chose and the notation is left out.
struct Form {
    FileNames names;
    bool on_screen;
};
constexpr Form ON_SCREEN{FileNames::Letters, true};

using Description = std::function<Answer(const Form&)>;

// The loaded game is held by reference and the descriptions made by obey capture this, so the
// loaded game must outlive the review and a description must not be kept beyond it.
class Review {
  public:
    Review(Console& console, const LoadedGame& loaded, const Wording& wording)
        : console_(console), loaded_(loaded), wording_(wording) {
        // The reader has read this position already.
        [[maybe_unused]] const std::string error = read_fen(*start_, loaded.game.start_fen);
        // go_to copies the whole of start_ into shown_, so the wording set here goes along to each
        // position the questions are asked about.
        start_->wording = wording;
        first_number_ = fen_move_number(loaded.game.start_fen);
        first_side_ = start_->side_to_move;
        // One entry is added for each move in the order played, so notation_[0] belongs to the
        // move that leads to ply 1.
        replay_game(loaded.game, [this](const GameState&, const MoveRecord&,
                                        const std::string& san) { notation_.push_back(san); });
        const std::vector<std::string> record = pgn_lines(loaded.game, "");
        // The result is the last word of the last line but one. From a line ending in "Qh5 1-0"
        // the text after the last space is "1-0"; in a line holding only "1-0" rfind finds no
        // space and gives npos, which wraps to 0 when 1 is added, so the whole line is taken.
        const std::string& last_moves = record[record.size() - 2];
        result_ = last_moves.substr(last_moves.rfind(' ') + 1);
    }

    std::string run() {
        go_to(0);
        show([this](const Form&) { return opening(); });
        for (;;) {
            console_.move_cursor(PROMPT_ROW, 1);
            const std::string line = console_.read_line(PROMPT);
            console_.clear_screen();
            // Questions are picked out before the upper-casing and get the line as it was typed;
            // the loop then goes on without calling obey.
            if (is_question(line)) {
                ask_question(*shown_, shown_game(), line, console_);
                continue;
            }
            const std::string command = upper_case(line);
            if (command == "EN") {
                return "";
            }
            if (command == "P") {
                return game_fen(*shown_, shown_game());
            }
            // obey has already moved to the new position when show calls the description it
            // returned.
            show(obey(command));
        }
    }

  private:
    std::size_t move_count() const { return loaded_.game.moves.size(); }

    // The moves up to the position shown, as the questions read the game so far.
    PgnGame shown_game() const {
        // A copy is cut to the ply shown, and its stored result is cleared because that belongs to
        // the whole game, not to a part of it.
        PgnGame game = loaded_.game;
        game.moves.resize(ply_);
        game.kept_result.clear();
        return game;
    }

    // "12." for white's move of the ply, "12. ..." for black's.
    std::string number_of(std::size_t ply) const {
        // Counting a black start as one half-move already gone keeps the pairs aligned. With white
        // first at move 1, ply 1 gives "1. ..." and ply 2 gives "2."; with black first at move 5,
        // ply 0 gives "5. ..." and ply 1 gives "6.".
        const std::size_t half_moves = ply + (first_side_ == BLACK ? 1 : 0);
        const std::string number =
            std::to_string(static_cast<std::size_t>(first_number_) + half_moves / 2) + ".";
        return half_moves % 2 == 0 ? number : number + " ...";
    }

    // Sets the position shown to the one after ply moves, replayed from the start.
    void go_to(std::size_t ply) {
        *shown_ = *start_;
        for (std::size_t k = 0; k < ply; ++k) {
            rebase_root(*shown_);
            const int index = find_legal_move(*shown_, loaded_.game.moves[k]);
            // Taken as a copy before the move is made, since the next round works on the same move
            // list. For ply 0 the loop does not run and an older move stays here, so last_move_
            // has a meaning only when ply_ is above 0.
            last_move_ = shown_->move_list[index];
            make_move(*shown_, index);
        }
        ply_ = ply;
    }

    // The move that led to the position shown, in words, with the comments on it.
    Answer last_move(const Form& form) const {
        // Needs ply_ to be at least 1. A move is indexed by the ply before it but its comments by
        // the ply after it, because comments[0] belongs to the start: at ply 3 these are
        // notation_[2] and comments[3].
        const std::string notation = form.on_screen ? " (" + notation_[ply_ - 1] + ")" : "";
        Answer answer{sentence(number_of(ply_ - 1) + " " +
                               move_in_words(*shown_, last_move_, form.names) + notation)};
        for (const std::string& comment : loaded_.comments[ply_]) {
            answer.push_back(sentence("Comment: " + comment));
        }
        if (ply_ == move_count()) {
            answer.push_back(sentence(game_end()));
        }
        return answer;
    }

    std::string game_end() const { return "The game ends here, result " + result_ + "."; }

    Answer at_start() const {
        Answer answer{sentence(first_side_ == WHITE ? "The start of the game. White to move."
                                                    : "The start of the game. Black to move.")};
        for (const std::string& comment : loaded_.comments[0]) {
            answer.push_back(sentence("Comment: " + comment));
        }
        return answer;
    }

    Answer opening() const {
        Answer answer{sentence("Review of " + players(loaded_.game) + ", " +
                               std::to_string(move_count()) + " half-moves.")};
        for (const std::string& row : answer_question(*shown_, shown_game(), "/p", console_)) {
            // The first character of each row is dropped, so a row must hold at least one
            // character: substr(1) throws on an empty string.
            answer.push_back(Line{row.substr(1)});
        }
        for (Line& line : at_start()) {
            answer.push_back(std::move(line));
        }
        answer.push_back(sentence(KEYS));
        return answer;
    }

    // Moves to the position the command asks for, and tells what to say of it.
    Description obey(const std::string& command) {
        const auto said = [](Answer answer) { return [answer](const Form&) { return answer; }; };
        // ply_ is read when the description is called, not when it is made, so this one
        // description fits whichever position go_to leaves.
        const Description here = [this](const Form& form) {
            return ply_ == 0 ? at_start() : last_move(form);
        };
        if (command.empty() || command == "N") {
            // At the last ply the position stays and only the end is told; a game without moves
            // comes here on the first Enter.
            if (ply_ == move_count()) {
                return said({sentence(game_end())});
            }
            go_to(ply_ + 1);
            return here;
        }
        if (command == "B") {
            if (ply_ == 0) {
                return said({sentence("This is the start of the game.")});
            }
            go_to(ply_ - 1);
            return here;
        }
        if (command == "S") {
            go_to(0);
            return here;
        }
        if (command == "E") {
            go_to(move_count());
            return here;
        }
        // The space is part of the command, so "G12" falls through to the unknown keys.
        if (command.starts_with("G ")) {
            if (!go_to_move(command.substr(2))) {
                return said({sentence("The game has no move " + command.substr(2, 20) + ".")});
            }
            return here;
        }
        return said({sentence("Unknown key " + command.substr(0, 20) + ". " + KEYS)});
    }

    // White's move of that number, or black's first when black began the game there.
    bool go_to_move(const std::string& number_text) {
        // With digits only and at most five of them the number stays below 100000, so stoi can
        // neither throw nor overflow.
        const bool digits = !number_text.empty() && number_text.size() <= 5 &&
                            number_text.find_first_not_of("0123456789") == std::string::npos;
        const int number = digits ? std::stoi(number_text) : 0;
        // In a game that white began at move 1, "g 12" gives 2 * 11 + 1 = 23 half-moves, the
        // position just after white's move 12.
        const int half_moves = 2 * (number - first_number_) + (first_side_ == BLACK ? 0 : 1);
        if (!digits || number < first_number_ || half_moves < 1 ||
            static_cast<std::size_t>(half_moves) > move_count()) {
            return false;
        }
        go_to(static_cast<std::size_t>(half_moves));
        return true;
    }

    // The description is called twice with no move in between, so screen and voice tell of the
    // same position.
    void show(const Description& description) {
        console_.move_cursor(1, 1);
        for (const std::string& row : rows_of(description(ON_SCREEN))) {
            console_.print_text(row, true);
        }
        console_.speak(spoken(description(Form{wording_.files, false})));
    }

    Console& console_;
    const LoadedGame& loaded_;
    Wording wording_;
    std::unique_ptr<GameState> start_ = std::make_unique<GameState>();
    std::unique_ptr<GameState> shown_ = std::make_unique<GameState>();
    MoveRecord last_move_{};
    std::size_t ply_ = 0;
    int first_number_ = 1;
    int first_side_ = WHITE;
    std::vector<std::string> notation_;  // of each move, in standard notation
    std::string result_;
};

}  // namespace

// The review keeps its own positions, so the caller gets nothing back but the text; ended input
// looks the same to it as EN.
std::string review_game(Console& console, const LoadedGame& loaded, const Wording& wording) {
    try {
        return Review(console, loaded, wording).run();
    } catch (const InputEnded&) {
        return "";
    }
}

}  // namespace torvex
