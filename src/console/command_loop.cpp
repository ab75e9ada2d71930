// The program's spine at the console: start-up, the prompt, the two-letter commands in their
// fixed order, the player's moves with the computer's answers, and the end of the session.
#include "console/command_loop.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string_view>

#include "board/fen.hpp"
#include "board/move_generation.hpp"
#include "console/action_words.hpp"
#include "console/board_display.hpp"
#include "console/check_notice.hpp"
#include "console/computer_move.hpp"
#include "console/countdown.hpp"
#include "console/game_clock.hpp"
#include "console/game_end.hpp"
#include "console/game_fen.hpp"
#include "console/game_offers.hpp"
#include "console/game_resume.hpp"
#include "console/game_start.hpp"
#include "console/move_entry.hpp"
#include "console/move_in_words.hpp"
#include "console/position_editor.hpp"
#include "console/position_listing.hpp"
#include "console/position_reports.hpp"
#include "console/questions.hpp"
#include "console/strength_words.hpp"
#include "console/take_back.hpp"
#include "console/time_warnings.hpp"
#include "text/letter_case.hpp"

namespace torvex {

namespace {

constexpr int PROMPT_ROW = 23;
constexpr int LOWEST_DEPTH = 1;
constexpr int HIGHEST_DEPTH = 9;
constexpr double FAREWELL_SECONDS = 2;

constexpr std::array<const char*, 14> HELP_LINES{
    " EN: end session       SD: set search depth",
    " HP: help              NG: new game",
    " DB: display board     IP: input position",
    " CM: computer moves    PR: toggle print moves (lpt)",
    " TB: take back         PF: toggle print moves (file)",
    " MM: toggle play mode  PM: possible moves",
    " EV: evaluation        RN: Shufflix randomize",
    " CC: auto play         FB: flip board",
    " BP: toggle beep       BM: toggle blind mode",
    " BT: toggle board type",
    " O1: Ruy Lopez         O2: Queen's Gambit",
    " O3: French defence    O4: English opening",
    " O5: Dutch defence     O6: Sicilian defence",
    " /: ask a question     /?: list the questions",
};
// A listener does not see the help at the start: the way to it and to the questions is said.
constexpr const char* START_HINT =
    "HP for help. Slash asks a question, slash question mark lists the questions.";

// Indexed by the opening's number 1..6.
constexpr std::array<const char*, 7> OPENING_NAMES{
    "",
    " Ruy Lopez",
    " Queen's Gambit Orthodox",
    " French defence",
    " English opening",
    " Dutch defence",
    " Sicilian defence",
};

// The clock is watched while a line is awaited, for as long as the command loop runs.
class WaitingTask {
  public:
    WaitingTask(Console& console, std::function<void()> task) : console_(console) {
        console.set_waiting_task(std::move(task));
    }
    ~WaitingTask() { console_.set_waiting_task({}); }
    WaitingTask(const WaitingTask&) = delete;
    WaitingTask& operator=(const WaitingTask&) = delete;

  private:
    Console& console_;
};

struct Session {
    GameState& game;
    Console& console;
    GameRecord& record;
    bool end_requested = false;
};

void draw_if_shown(Session& s) {
    if (s.game.show_board) {
        draw_board(s.game, s.console);
    }
}

// A new game switches the game record off; NG and RN say so.
void report_printing_off(Session& s) {
    if (s.game.print_to_printer || s.game.print_to_file) {
        s.console.print_text("(print off)", true);
    }
}

void help_command(Session& s) {
    show_help(s.console);
    std::string words;
    for (const char* line : HELP_LINES) {
        words += std::string(line) + ". ";
    }
    s.console.speak(words);
}

void board_type_command(Session& s) {
    s.game.small_board = !s.game.small_board;
    s.console.print_text(s.game.small_board ? "Small board on" : "Big board on", true);
    s.console.speak(s.game.small_board ? "small board on" : "big board on");
    draw_if_shown(s);
}

void end_command(Session& s) {
    s.end_requested = true;
    farewell(s.game, s.console, s.record);
}

void new_game_command(Session& s) {
    s.console.print_text(" New Game ");
    report_printing_off(s);
    start_new_game(s.game, s.console, s.record, 0, 0);
    tell_start(s.game, s.console, "The standard position");
    draw_if_shown(s);
}

void display_board_command(Session& s) {
    draw_board(s.game, s.console);
}

void input_position_command(Session& s) {
    edit_position(s.game, s.console, s.record);
    s.console.clear_screen();
    tell_start(s.game, s.console, "A position of your own");
    draw_board_in_passing(s.game, s.console);
}

// After a move of either side: the mover's clock is charged, and a game that ends with moves
// left (a fallen flag, a draw by the rules) is announced. True when it has ended so.
bool game_ends_after_move(Session& s) {
    return clock_after_move(s.game, s.console, s.record) ||
           end_if_over_with_moves_left(s.game, s.console, s.record);
}

// The computer's move, marked as its own for the PGN file; a game it finds over goes there.
// True when a key stopped the computer's search.
bool computer_answer(Session& s) {
    if (end_if_over_with_moves_left(s.game, s.console, s.record)) {
        return false;
    }
    // The computer's clock runs from the start of its search, not through a pause before it.
    if (has_time_limit(s.game)) {
        start_clock(s.game, s.console);
    }
    const int moves_before = s.game.half_move_count;
    const bool stopped = computer_move(s.game, s.console, s.record);
    if (s.game.half_move_count != moves_before) {
        s.record.note_computer_move();
        game_ends_after_move(s);
    }
    if (s.game.game_finished) {
        s.record.end_game_if_over();
    }
    return stopped;
}

void computer_moves_command(Session& s) {
    if (s.game.show_board) {
        draw_board(s.game, s.console);
        computer_answer(s);
        draw_board(s.game, s.console);
    } else {
        computer_answer(s);
    }
}

void beep_command(Session& s) {
    s.game.beep_on = !s.game.beep_on;
    s.console.print_text(s.game.beep_on ? "Beep on" : "Beep off", true);
    s.console.speak(s.game.beep_on ? "beeps on" : "beeps off");
    draw_if_shown(s);
}

// The answer is compared as typed: only "1".."9" choose the pause.
int pause_from_answer(const std::string& answer) {
    if (answer.size() == 1 && answer[0] >= '1' && answer[0] <= '9') {
        return answer[0] - '0';
    }
    return 1;
}

void computer_computer_command(Session& s) {
    s.console.print_text(" Computer - Computer  (key stroke interrupts)", true);
    s.game.pause_seconds =
        pause_from_answer(s.console.read_line(" Pause time between moves (1-9, 1 is default): "));
    // What a script sends during the play stops it, as a key does, and is read at the prompt.
    const WaitingLinesAsKeys lines_stop_play(s.console);
    s.console.clear_screen();
    for (;;) {
        s.console.clear_screen();
        draw_board_in_passing(s.game, s.console);
        // A key ends the play whether it comes during the search (which has said so) or in
        // the pause after it; searching the same position again would only make the key
        // pressed while the computer thinks, the most likely moment, go unheeded.
        if (computer_answer(s)) {
            return;
        }
        // A draw by the rules, seen before the search or after the move, waits for no pause.
        if (ended_with_moves_left(s.record)) {
            return;
        }
        s.console.sleep(s.game.pause_seconds);
        if (!s.console.poll_key().empty()) {
            s.console.announce(" Computation interrupted!");
            return;
        }
        if (s.game.game_finished) {
            draw_board_in_passing(s.game, s.console);
            return;
        }
    }
}

void flip_board_command(Session& s) {
    s.game.white_at_bottom = !s.game.white_at_bottom;
    tell(s.console, s.game.white_at_bottom ? "Board flipped: white at the bottom"
                                           : "Board flipped: black at the bottom");
    draw_board(s.game, s.console);
}

void printer_command(Session& s) {
    s.console.print_text(" Printing ");
    s.game.print_to_printer = !s.game.print_to_printer;
    s.console.print_text(s.game.print_to_printer ? "on" : "off", true);
    s.console.speak(s.game.print_to_printer ? "printing on" : "printing off");
    draw_if_shown(s);
}

void print_to_file_command(Session& s) {
    if (!s.game.print_to_file) {
        s.console.print_text(" Print to file on");
        // When GAME.TXT cannot be opened the record has said so and file output stays off.
        if (s.record.open_file_output(s.game)) {
            list_position_to_file(s.game, s.record);
        }
    } else {
        s.console.print_text(" Print to file off");
        s.record.close_file_output(s.game);
    }
    s.console.speak(s.game.print_to_file ? "file output on" : "file output off");
    draw_if_shown(s);
}

void play_mode_command(Session& s) {
    s.console.print_text(" Player-Player ");
    s.game.player_vs_player = !s.game.player_vs_player;
    s.console.print_text(s.game.player_vs_player ? "on" : "off");
    s.console.speak(s.game.player_vs_player ? "two players on" : "two players off");
    draw_if_shown(s);
}

void blind_mode_command(Session& s) {
    s.console.print_text(" Blind mode ");
    s.game.show_board = !s.game.show_board;
    s.console.speak(s.game.show_board ? "blind mode off" : "blind mode on");
    if (s.game.show_board) {
        s.console.print_text("off");
        draw_board(s.game, s.console);
    } else {
        s.console.print_text("on");
    }
}

void possible_moves_command(Session& s) {
    list_moves(s.game, s.console);
}

// Only the half-move just played can be taken back (take_back says when it cannot); its words
// are read from the position it made.
void take_back_command(Session& s) {
    if (s.game.ply != 1) {
        take_back(s.game, s.console, s.record);
        return;
    }
    const MoveRecord move = s.game.move_list[s.game.last_made_move];
    const std::string shown = move_in_words(s.game, move, FileNames::Letters);
    const std::string said = move_in_words(s.game, move, s.game.wording.files);
    take_back(s.game, s.console, s.record);
    const std::string to_move = "; " + side_to_move_words(s.game);
    tell(s.console, "Taken back: " + shown + to_move, "Taken back: " + said + to_move);
}

void search_depth_command(Session& s) {
    const bool valid = ask_search_depth(s.game, s.console);
    const std::string confirmation = "New depth is " + std::to_string(s.game.search_depth);
    if (s.game.show_board) {
        s.console.clear_screen();
        s.console.print_text("New depth is ");
        s.console.print_number(s.game.search_depth, true);
        s.console.speak(confirmation);
        draw_board(s.game, s.console);
    } else if (valid) {
        tell(s.console, confirmation);
    }
}

void shufflix_command(Session& s) {
    s.console.print_text(" New Shufflix Game ");
    report_printing_off(s);
    shufflix_start(s.game, s.console, s.record);
    tell_start(s.game, s.console, "A Shufflix position");
}

// No "(print off)" here, although the new game switches printing off.
void start_opening(Session& s, int opening) {
    start_new_game(s.game, s.console, s.record, 0, opening);
    draw_board_in_passing(s.game, s.console);
    // Brief output names the opening in the line that tells the side to move.
    if (!s.console.brief()) {
        s.console.move_cursor(1, 1);
        s.console.print_text(OPENING_NAMES[opening], true);
    }
    tell_start(s.game, s.console, std::string_view(OPENING_NAMES[opening]).substr(1));
}

void evaluation_command(Session& s) {
    assessment_report(s.game, s.console);
}

struct Command {
    std::string_view line;
    void (*obey)(Session&);
};

// Tested in this order; the first whole-line match is obeyed.
constexpr std::array<Command, 26> COMMANDS{{
    {"HP", help_command},
    {"BT", board_type_command},
    {"", help_command},
    {"EN", end_command},
    {"NG", new_game_command},
    {"DB", display_board_command},
    {"IP", input_position_command},
    {"CM", computer_moves_command},
    {"BP", beep_command},
    {"CC", computer_computer_command},
    {"FB", flip_board_command},
    {"PR", printer_command},
    {"PF", print_to_file_command},
    {"MM", play_mode_command},
    {"BM", blind_mode_command},
    {"PM", possible_moves_command},
    {"TB", take_back_command},
    {"SD", search_depth_command},
    {"RN", shufflix_command},
    {"O1", [](Session& s) { start_opening(s, 1); }},
    {"O2", [](Session& s) { start_opening(s, 2); }},
    {"O3", [](Session& s) { start_opening(s, 3); }},
    {"O4", [](Session& s) { start_opening(s, 4); }},
    {"O5", [](Session& s) { start_opening(s, 5); }},
    {"O6", [](Session& s) { start_opening(s, 6); }},
    {"EV", evaluation_command},
}};

// The screen keeps its refusal line; a reader of brief lines and a listener get the reason, which
// /w gives again in every mode.
void refuse(Session& s, const MoveEntry& entry) {
    s.console.print_text(s.console.brief() ? " " + entry.reason.shown : entry.refusal, true);
    s.console.speak(entry.reason.said);
    s.game.last_refusal = entry.reason;
}

// The computer's reply, or with two players what the move leaves the other side.
void after_player_move(Session& s) {
    if (!game_ends_after_move(s) && !s.game.player_vs_player) {
        if (s.game.show_board) {
            s.console.clear_screen();
            draw_board(s.game, s.console);
        }
        computer_answer(s);
    } else {
        tell_standing_to_players(s.game, s.console);
        s.record.end_game_if_over();
    }
}

// After a mate the player may go on typing, and move entry refuses what cannot be played; with two
// players the mate or stalemate a move gives is announced after it, as no reply tells it. A game
// that the rules draw, or that has been decided, still has legal moves, so they are refused here.
void player_move(Session& s, const std::string& line) {
    if (ended_with_moves_left(s.record)) {
        say_game_is_over(s.game, s.console, s.record);
    } else if (const MoveEntry entry = try_player_move(s.game, s.console, s.record, line);
               !entry.played) {
        refuse(s, entry);
    } else {
        // A played move answers the refusals before it, which /w must not tell again.
        s.game.last_refusal = {};
        after_player_move(s);
    }
    draw_if_shown(s);
}

// Commands are known in either case; a move goes on as typed, since in standard notation a
// capital is a piece and a small letter a file.
void obey(Session& s, const std::string& line) {
    const std::string upper = upper_case(line);
    for (const Command& command : COMMANDS) {
        if (upper == command.line) {
            command.obey(s);
            return;
        }
    }
    player_move(s, line);
}

// The number at the start of the text: an optional sign, digits and an optional fraction. A text
// that does not start with a number counts as 0.
double leading_number(std::string_view text) {
    std::size_t position = 0;
    double sign = 1;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        sign = text[position] == '-' ? -1 : 1;
        ++position;
    }
    double value = 0;
    for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
        value = value * 10 + (text[position] - '0');
    }
    if (position < text.size() && text[position] == '.') {
        double place = 0.1;
        for (++position; position < text.size() && text[position] >= '0' && text[position] <= '9';
             ++position) {
            value += (text[position] - '0') * place;
            place /= 10;
        }
    }
    return sign * value;
}

// The notices stand just above the prompt, and below the end of a game that stands there.
void show_notices_above_prompt(Console& console, GameRecord& record) {
    constexpr int NOTICE_ROW = PROMPT_ROW - 1;
    console.move_cursor(NOTICE_ROW, 1);
    const std::string sound_notice = console.take_sound_notice();
    if (sound_notice.empty() && !record.has_notices()) {
        console.print_text("", true);
        return;
    }
    // The clocks fill the right half of the row; the left half is free unless a game has ended.
    const std::string left_half =
        console.screen().row_text(NOTICE_ROW).substr(0, Screen::COLUMNS / 2);
    if (left_half.find_first_not_of(' ') != std::string::npos) {
        console.print_text("", true);
    }
    if (!sound_notice.empty()) {
        console.print_text(sound_notice, true);
    }
    record.show_notices();
}

}  // namespace

void show_help(Console& console) {
    console.move_cursor(1, 1);
    for (const char* line : HELP_LINES) {
        console.print_text(line, true);
    }
}

bool ask_search_depth(GameState& game, Console& console) {
    console.print_text(" Computing depth is");
    console.print_number(game.search_depth, true);
    console.speak("Computing depth is " + std::to_string(game.search_depth) +
                  ". New computing depth?");
    // Halves go to the even neighbour (4.5 gives 4, 5.5 gives 6): the default rounding mode.
    const double depth =
        std::nearbyint(leading_number(console.read_line(" New computing depth: ")));
    if (depth >= LOWEST_DEPTH && depth <= HIGHEST_DEPTH) {
        game.search_depth = static_cast<int>(depth);
        console.announce(strength_line(game.search_depth));
        return true;
    }
    console.announce(" Invalid computing depth");
    return false;
}

void farewell(GameState& game, Console& console, GameRecord& record) {
    record.leave_game(game);
    console.clear_screen();
    console.print_text(">>>>>>>>>>>>> Torvex v1.76 by Ostrand <<<<<<<<<<<<<", true);
    console.print_text(std::string("Latest update at ") + TORVEX_UPDATE_ADDRESS, true);
    record.show_notices();  // the last game may not have reached its PGN file
    console.sleep(FAREWELL_SECONDS);
}

void command_loop(GameState& game, Console& console, GameRecord& record,
                  const PromptHook& before_prompt) {
    Session session{game, console, record};
    const WaitingTask clock_watch(console, [&] { clock_while_waiting(game, console, record); });
    show_help(console);
    console.speak(START_HINT);
    try {
        while (!session.end_requested) {
            if (before_prompt) {
                before_prompt(game);
            }
            record.check_printer(game);
            show_notices_above_prompt(console, record);
            keep_clock(game, console, record);
            const std::string line = console.read_line(" Your Input: ");
            console.clear_screen();
            show_waiting_warning(game, console);
            end_if_flag_fallen(game, console, record);
            // A question is read as typed: there, a capital is a piece and a small letter a file.
            if (is_game_offer(line)) {
                make_game_offer(game, console, record, line);
            } else if (is_question(line)) {
                ask_question(game, record.game(), line, console);
            } else {
                obey(session, line);
            }
        }
    } catch (const InputEnded&) {
        // The input has ended at one of the prompts: the session ends as EN ends it.
        farewell(game, console, record);
    }
}

void run_console_game(Console& console, const std::string& start_fen,
                      const PromptHook& before_prompt, const PgnOutput& pgn_output,
                      const Wording& wording, const PgnGame* resumed_game,
                      const TimeControl& time_control) {
    // The game state is large (its move list among it): it lives on the heap, so that the session
    // runs on a small stack.
    const auto state = std::make_unique<GameState>();
    state->wording = wording;
    state->time_control = time_control;
    GameRecord record(console, pgn_output);
    console.clear_screen();
    start_new_game(*state, console, record, 1, 0);
    // The program checked the FEN before it started; should it fail here after all, the state
    // is left as it was, at the standard start.
    if (!start_fen.empty() && read_fen(*state, start_fen).empty()) {
        record.begin_game(*state, fen_halfmove_clock(start_fen), fen_move_number(start_fen));
        tell_start(*state, console, "A position of your own");
    }
    if (resumed_game != nullptr) {
        resume_game(*state, record, *resumed_game, console);
    }
    try {
        command_loop(*state, console, record, before_prompt);
    } catch (const MoveListOverflow&) {
        // The session cannot go on, but the game played so far is kept as a game in progress.
        record.leave_game(*state);
        throw;
    }
}

}  // namespace torvex
