#include "console/puzzle_session.hpp"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "board/fen.hpp"
#include "board/legal_moves.hpp"
#include "board/make_move.hpp"
#include "console/answer_layout.hpp"
#include "console/game_record.hpp"
#include "console/move_entry.hpp"
#include "console/move_in_words.hpp"
#include "console/puzzle_progress.hpp"
#include "console/questions.hpp"
#include "engine/best_move.hpp"
#include "text/letter_case.hpp"

namespace torvex {

namespace {

constexpr const char* PROMPT = " Your move: ";
constexpr double LAST_WORDS_SECONDS = 2;
// The longest mate looked for after a right first move, when the file names none.
constexpr int LONGEST_UNNAMED_MATE = 3;
constexpr const char* KEYS =
    "Type your move (g1f3 or Nf3), a question (/p, /m, /s e4, /f ...), n for the next puzzle or "
    "EN to end.";

enum class Result { Solved, Failed, Skipped, Ended };

class PuzzlePlay {
  public:
    PuzzlePlay(Console& console, const Puzzle& puzzle, const Wording& wording)
        : console_(console), puzzle_(puzzle), mate_moves_(puzzle.mate_moves), record_(console) {
        // The reader has read this position already.
        [[maybe_unused]] const std::string error = read_fen(*state_, puzzle.fen);
        state_->wording = wording;
        state_->player_vs_player = true;
        record_.begin_game(*state_);
        solver_ = state_->side_to_move;
    }

    Result play() {
        for (int move = 1;; ++move) {
            const std::optional<Result> ended = player_move(move);
            if (ended) {
                return *ended;
            }
            if (move == 1 && mate_moves_ == 0) {
                mate_moves_ = mate_after_first_move();
            }
            if (move >= std::max(1, mate_moves_) || !defender_can_move()) {
                last_words_ = "Right: solved.";
                return Result::Solved;
            }
            tell("Right.");
            defend();
        }
    }

  private:
    // The player's moveth move of the solution: nullopt when it was right and the solution goes
    // on, else how the puzzle ended.
    std::optional<Result> player_move(int move) {
        const SearchedMove solution = move == 1 ? SearchedMove{} : best_continuation(move);
        for (;;) {
            console_.move_cursor(PROMPT_ROW, 1);
            const std::string line = console_.read_line(PROMPT);
            // On the full screen each answer stands at the top, as the questions' answers do.
            console_.clear_screen();
            console_.move_cursor(1, 1);
            const std::string command = upper_case(line);
            if (command == "EN") {
                return Result::Ended;
            }
            if (command == "N") {
                last_words_ = "The answer was " + first_answer() + ".";
                return Result::Skipped;
            }
            if (is_question(line)) {
                ask_question(*state_, record_.game(), line, console_);
                continue;
            }
            rebase_root(*state_);
            const MoveEntry entry = try_player_move(*state_, console_, record_, line);
            if (!entry.played) {
                console_.print_text(" " + entry.reason.shown, true);
                console_.speak(entry.reason.said);
                continue;
            }
            if (is_right(move)) {
                return std::nullopt;
            }
            last_words_ = "Wrong. The answer was " +
                          (move == 1 ? first_answer() : in_words_before(solution.move)) + ".";
            return Result::Failed;
        }
    }

    // The first move must be one the puzzle names; a later one must keep the mate in time.
    bool is_right(int move) {
        const MoveRecord& played = state_->move_list[state_->last_made_move];
        if (move == 1) {
            return std::any_of(puzzle_.best_moves.begin(), puzzle_.best_moves.end(),
                               [&](const PgnMove& best) {
                                   return best.from == played.from && best.to == played.to &&
                                          best.promotion == played.promotion;
                               });
        }
        const auto scratch = std::make_unique<GameState>(*state_);
        return mated_within(*scratch, 2 * (mate_moves_ - move));
    }

    // A file that names no mate may still hold one after the right first move: then the defence
    // is played and the mate must follow, as for a named one.
    int mate_after_first_move() const {
        for (int moves = 2; moves <= LONGEST_UNNAMED_MATE; ++moves) {
            const auto scratch = std::make_unique<GameState>(*state_);
            if (mated_within(*scratch, 2 * (moves - 1))) {
                return moves;
            }
        }
        return 1;
    }

    // A file may give a longer mate than the right move leaves: after a mate there is no defence.
    bool defender_can_move() const {
        const auto scratch = std::make_unique<GameState>(*state_);
        rebase_root(*scratch);
        return has_legal_move(*scratch);
    }

    // The search's move for the solver before its moveth move, as the answer when the player's
    // is wrong.
    SearchedMove best_continuation(int move) {
        const auto scratch = std::make_unique<GameState>(*state_);
        return best_move(*scratch, search_depth(mate_moves_ - move + 1));
    }

    static int search_depth(int moves_left) { return std::min(9, 2 * moves_left + 1); }

    // The defence that holds out longest, played and said.
    void defend() {
        const auto scratch = std::make_unique<GameState>(*state_);
        const SearchedMove defence = best_move(*scratch, search_depth(mate_moves_));
        rebase_root(*state_);
        const int index =
            find_legal_move(*state_, {defence.move.from, defence.move.to, defence.move.promotion});
        const MoveRecord move = state_->move_list[index];
        make_move(*state_, index);
        record_.record_move(*state_, index);
        const std::string side = solver_ == WHITE ? "Black" : "White";
        console_.print_text(
            " " + side + " answers: " + move_in_words(*state_, move, FileNames::Letters), true);
        console_.speak(side + " answers: " + move_in_words(*state_, move, state_->wording.files));
    }

    // The puzzle's first move in words, from the position it starts at.
    std::string first_answer() const {
        const auto start = std::make_unique<GameState>();
        [[maybe_unused]] const std::string error = read_fen(*start, puzzle_.fen);
        const PgnMove& best = puzzle_.best_moves.front();
        const int index = find_legal_move(*start, best);
        const MoveRecord move = start->move_list[index];
        make_move(*start, index);
        return move_in_words(*start, move, FileNames::Letters);
    }

    // A move of the position before the player's last one, in words.
    std::string in_words_before(const MoveRecord& move) {
        const auto before = std::make_unique<GameState>(*state_);
        unmake_move(*before, before->last_made_move);
        rebase_root(*before);
        const int index = find_legal_move(*before, {move.from, move.to, move.promotion});
        if (index < 0) {
            return "another move";
        }
        const MoveRecord found = before->move_list[index];
        make_move(*before, index);
        return move_in_words(*before, found, FileNames::Letters);
    }

  public:
    // How the puzzle ended (right, wrong, the answer), which the next puzzle tells above itself so
    // that the full screen keeps it in view.
    const std::string& last_words() const { return last_words_; }

  private:
    void tell(const std::string& text) {
        console_.print_text(" " + text, true);
        console_.speak(text);
    }

    Console& console_;
    const Puzzle& puzzle_;
    int mate_moves_;  // the moves of the mate, named by the file or found after the first
    std::unique_ptr<GameState> state_ = std::make_unique<GameState>();
    GameRecord record_;
    int solver_ = WHITE;
    std::string last_words_;
};

std::string task(const Puzzle& puzzle, int side) {
    const std::string mover = side == WHITE ? "White" : "Black";
    if (puzzle.mate_moves > 0) {
        return mover + " to move and mate in " + std::to_string(puzzle.mate_moves) +
               (puzzle.mate_moves == 1 ? " move." : " moves.");
    }
    return mover + " to move: find the best move.";
}

// "Puzzle 3 of 250 (mate-12): White to move and mate in 2 moves." and where the pieces stand,
// after how the last puzzle ended (or the refusals and the keys, before the first).
void introduce(Console& console, const Puzzle& puzzle, std::size_t number, std::size_t count,
               const std::vector<std::string>& before) {
    const auto state = std::make_unique<GameState>();
    [[maybe_unused]] const std::string error = read_fen(*state, puzzle.fen);
    PgnGame game;
    game.start_fen = puzzle.fen;
    std::string head = "Puzzle " + std::to_string(number) + " of " + std::to_string(count);
    head += puzzle.id.empty() ? ": " : " (" + puzzle.id + "): ";
    Answer answer;
    for (const std::string& line : before) {
        answer.push_back(sentence(line));
    }
    answer.push_back(sentence(head + task(puzzle, state->side_to_move)));
    if (!puzzle.comment.empty()) {
        answer.push_back(sentence(puzzle.comment + "."));
    }
    for (const std::string& row : answer_question(*state, game, "/p", console)) {
        answer.push_back(Line{row.substr(1)});
    }
    console.clear_screen();
    console.move_cursor(1, 1);
    for (const std::string& row : rows_of(answer)) {
        console.print_text(row, true);
    }
    console.speak(spoken(answer));
}

}  // namespace

void run_puzzles(Console& console, const PuzzleFile& file, const std::string& set_name,
                 const Wording& wording) {
    std::vector<std::string> before;
    for (const std::string& refusal : file.refusals) {
        before.push_back("Puzzle file, " + refusal);
    }
    const std::size_t count = file.puzzles.size();
    if (count == 0) {
        for (const std::string& line : before) {
            console.announce(" " + line);
        }
        console.announce(" No puzzle to play.");
        return;
    }
    PuzzleProgress progress = read_puzzle_progress(console, set_name);
    if (static_cast<std::size_t>(progress.next) >= count) {
        before.emplace_back("Every puzzle of the set has been played: it starts again.");
        progress = {};
    }
    before.emplace_back(KEYS);
    Result result = Result::Skipped;
    try {
        while (result != Result::Ended && static_cast<std::size_t>(progress.next) < count) {
            const Puzzle& puzzle = file.puzzles[static_cast<std::size_t>(progress.next)];
            introduce(console, puzzle, static_cast<std::size_t>(progress.next) + 1, count,
                      std::exchange(before, {}));
            PuzzlePlay play(console, puzzle, wording);
            result = play.play();
            before = {play.last_words()};
            if (result != Result::Ended) {
                progress.solved += result == Result::Solved ? 1 : 0;
                ++progress.next;
                if (!write_puzzle_progress(console, set_name, progress)) {
                    console.announce(std::string(" Cannot write ") + PUZZLE_PROGRESS_FILE +
                                     ": the progress is not kept");
                }
            }
        }
    } catch (const InputEnded&) {
        // The input has ended: the puzzle under way is played again next time.
    }
    for (const std::string& line : before) {
        if (!line.empty()) {
            console.announce(" " + line);
        }
    }
    console.announce(" Solved " + std::to_string(progress.solved) + " of " +
                     std::to_string(progress.next) + " puzzles played.");
    // As at the end of a game, the count stays in view a moment before the screen is given back;
    // a key ends the wait.
    console.sleep(LAST_WORDS_SECONDS);
}

}  // namespace torvex
