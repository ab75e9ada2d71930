#include "console/computer_move.hpp"

#include <algorithm>
#include <string>

#include "board/attack.hpp"
#include "board/make_move.hpp"
#include "board/move_notation.hpp"
#include "console/check_notice.hpp"
#include "console/clock_watch.hpp"
#include "console/clocks.hpp"
#include "console/move_in_words.hpp"
#include "console/thinking_display.hpp"
#include "engine/alternative_move.hpp"
#include "engine/evaluation.hpp"
#include "engine/root_search.hpp"
#include "text/words.hpp"

namespace torvex {

namespace {

constexpr int REPLY_ROW = 21;
constexpr int REPLY_MOVE_COLUMN = 14;  // behind " REPLY MOVE: "
constexpr int TIME_ROW = 18;
constexpr int SPEED_ROW = 19;
// The end of a game stands just above the prompt, where the notices do, so that the prompt on
// the row below never covers it.
constexpr int GAME_END_ROW = 22;
constexpr int STALEMATE_ROW = 24;
constexpr int LOWEST_SWEEP_TONE = 440;
constexpr int HIGHEST_SWEEP_TONE = 1000;
constexpr int SWEEP_STEP = 5;

void beeps(Console& console, int count) {
    for (int k = 0; k < count; ++k) {
        console.beep();
    }
}

// Without a sound device every tone would be a bell of its own, so a sweep is three beeps there.
void sweep(GameState& game, Console& console, int first, int last, int step) {
    if (game.beep_on || !console.plays_tones()) {
        beeps(console, 3);
        return;
    }
    for (int f = first; step < 0 ? f >= last : f <= last; f += step) {
        console.tone(f, f / 1000.0);
    }
}

void falling_sweep(GameState& game, Console& console) {
    sweep(game, console, HIGHEST_SWEEP_TONE, LOWEST_SWEEP_TONE, -SWEEP_STEP);
}

void rising_sweep(GameState& game, Console& console) {
    sweep(game, console, LOWEST_SWEEP_TONE, HIGHEST_SWEEP_TONE, SWEEP_STEP);
}

// Plays the second root move when it is wanted and leaves the mover's king safe; otherwise the
// best. Returns the index of the move played.
int make_reply(GameState& game, Console& console, const RootSearchOutcome& outcome,
               bool root_in_check) {
    console.randomize();
    if (alternative_wanted(game, game.search_depth, outcome, root_in_check, console.random())) {
        make_move(game, 1);
        if (!king_attacked(game, -game.side_to_move)) {
            return 1;
        }
        unmake_move(game, 1);
    }
    make_move(game, 0);
    return 0;
}

// The reply is written once it is known: an alternative taken back never reaches the text of
// the game, and the screen shows at row 21, column 14 the move played, as it always has.
// Returns the index of the move played.
int play_reply(GameState& game, Console& console, MoveRecorder& recorder,
               const RootSearchOutcome& outcome, bool root_in_check) {
    const std::string best_text = move_text(game, 0);
    const std::string alternative_text = outcome.root_move_count > 1 ? move_text(game, 1) : "";
    if (!console.brief()) {
        console.print_text(best_text);  // behind the best line
    }
    console.move_cursor(REPLY_ROW, 1);
    console.print_text(" REPLY MOVE: ");
    const int played = make_reply(game, console, outcome, root_in_check);
    console.move_cursor(REPLY_ROW, REPLY_MOVE_COLUMN);
    console.print_text(played == 0 ? best_text : alternative_text);
    recorder.record_move(game, played);
    return played;
}

// Leaves the cursor at the start of the announcements' row.
void report_time(GameState& game, Console& console) {
    int32_t elapsed = interval(game.clock_start_mark, game.clock_stop_mark);
    charge_mover(game, elapsed);
    if (console.brief()) {
        console.move_cursor(ANNOUNCEMENT_ROW, 1);
        return;
    }
    if (elapsed == 0) {
        elapsed = 1;  // for the speed report only; the total has received 0
    }
    print_clocks(game, console);
    console.move_cursor(TIME_ROW, DISPLAY_COLUMN);
    console.print_text(" Time =");
    console.print_number(elapsed);
    console.print_text("Sec.", true);
    console.move_cursor(SPEED_ROW, DISPLAY_COLUMN);
    console.print_text(" Positions/Sec. =");
    console.print_number(static_cast<long>(game.node_count / elapsed), true);
}

void computer_mated(GameState& game, Console& console) {
    console.move_cursor(GAME_END_ROW, 1);
    console.announce(" Congratulations: Torvex is checkmated!");
    rising_sweep(game, console);
    game.game_finished = true;
}

// The screen keeps its fixed texts ("I'm checkmate in  2  moves"); a listener and a reader of
// the brief lines get a sentence that reads right ("I will be checkmated in 1 move").
void announce_mate_ahead(Console& console, int moves, bool computer_mates) {
    const std::string count = counted(static_cast<std::size_t>(moves), "move", "moves");
    const std::string sentence =
        computer_mates ? "I checkmate in " + count : "I will be checkmated in " + count;
    move_to_announcement(console);
    if (console.brief()) {
        console.announce(" " + sentence);
        return;
    }
    console.print_text(computer_mates ? " I checkmate in " : " I'm checkmate in ");
    console.print_number(moves);
    console.print_text(computer_mates ? "moves" : " moves", true);
    console.speak(sentence);
}

void announce_mate(GameState& game, Console& console, int root_alpha) {
    if (root_alpha >= MATE_THRESHOLD) {
        const int moves = (plies_to_mate(root_alpha) - 1) / 2;
        if (moves == 0) {
            console.announce(" Checkmate!");
            falling_sweep(game, console);
            game.game_finished = true;
            return;
        }
        announce_mate_ahead(console, moves, true);
    } else if (root_alpha <= -MATE_THRESHOLD) {
        const int moves = -plies_to_mate(root_alpha) / 2;
        if (moves == 0) {
            computer_mated(game, console);
            return;
        }
        announce_mate_ahead(console, moves, false);
    } else {
        return;
    }
    game.mate_announced = true;
    console.beep();
}

void no_move_left(GameState& game, Console& console, bool root_in_check) {
    if (root_in_check) {
        computer_mated(game, console);
        return;
    }
    console.move_cursor(STALEMATE_ROW, 1);
    console.announce(" Stalemate!");
    console.beep();
    game.game_finished = true;
}

}  // namespace

bool computer_move(GameState& game, Console& console, MoveRecorder& recorder) {
    if (game.clock_start_mark != 0) {
        game.clock_stop_mark = clock_reading(console, game.pause_seconds);
        charge_mover(game, interval(game.clock_start_mark, game.clock_stop_mark));
    }
    if (!console.brief()) {
        print_clocks(game, console);
    }
    rebase_root(game);

    if (evaluate(game) == MATE_VALUE) {
        console.move_cursor(GAME_END_ROW, 1);
        console.announce(" Checkmate!");
        beeps(console, 3);
        return false;
    }
    const bool root_in_check = game.in_check;
    game.node_count = 0;
    game.clock_start_mark = clock_reading(console);

    // A depth of 0 (the settings file allows it) would search nothing and report the game over.
    KeyWatch key_watch(console);
    ThinkingDisplay display(console);
    ClockWatch clock_watch(game, console, console.brief() ? key_watch : display);
    const RootSearchOutcome outcome =
        search_root(game, std::max(game.search_depth, 1), clock_watch);
    if (outcome.stopped && !clock_watch.time_up()) {
        console.move_cursor(ANNOUNCEMENT_ROW, 1);
        console.announce(" Computation interrupted!");
        return true;
    }
    game.clock_stop_mark = clock_reading(console);

    // At -31999 or less every root move lets the king be captured.
    if (outcome.root_alpha <= -(MATE_VALUE - 1)) {
        no_move_left(game, console, root_in_check);
        return false;
    }
    const int played = play_reply(game, console, recorder, outcome, root_in_check);
    report_time(game, console);
    if (!game.beep_on) {
        console.tone(200, 1);
    } else {
        console.beep();
    }
    const MoveRecord& reply = game.move_list[played];
    // The reply line of the brief text names neither the piece taken nor castling.
    const std::string words = move_in_words(game, reply, game.wording.files);
    if (console.brief()) {
        console.print_text(" " + words, true);
    }
    console.speak(words);
    // The reply's words have said the check already.
    tell_check(game, console, false);
    game.clock_start_mark = clock_reading(console);
    announce_mate(game, console, outcome.root_alpha);
    return false;
}

}  // namespace torvex
