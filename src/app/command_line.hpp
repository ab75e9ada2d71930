// The program's options and its modes: the game at the console, perft counts, the bench and the
// engine protocol for graphical interfaces.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "board/position.hpp"
#include "console/board_drills.hpp"
#include "console/game_state.hpp"
#include "engine/bench.hpp"
#include "platform/speech.hpp"

namespace torvex {

enum class RunMode { Play, Review, Puzzles, Drill, Perft, Bench, Uci, Help, Version };

struct CommandLine {
    RunMode mode = RunMode::Play;
    bool force_plain = false;
    bool brief = false;       // plain, without the thinking display and the clocks
    std::string fen;          // empty: the standard start
    std::string pgn_path;     // empty: no PGN game file
    std::string load_path;    // not empty: play on from the end of a game of this PGN file
    std::string review_path;  // the PGN file whose game --review goes through
    int game_number = 0;      // the game of the file, from 1; 0: the last one
    std::string puzzle_path;  // empty: the puzzles that come with the program
    DrillKind drill = DrillKind::Colours;
    SpeechChoice speech;
    Wording wording;
    bool files_chosen = false;  // --files may be given once
    TimeControl time_control;   // --clock; its warnings from --warn
    bool warnings_chosen = false;
    int perft_depth = 0;
    bool divide = false;
    int bench_depth = DEFAULT_BENCH_DEPTH;
    std::string error;  // not empty: the arguments were not understood, and why
};

// arguments are those after the program name.
[[nodiscard]] CommandLine parse_command_line(const std::vector<std::string>& arguments);
std::string usage_text();

// The standard start, or the FEN's position when fen is not empty; returns what is wrong with the
// FEN, or "". The program checks --fen with it before anything starts.
std::string start_position(Position& position, const std::string& fen);

// Everything main does: parse, check the FEN, run the chosen mode. Returns the exit status.
int run_program(int argc, char** argv);

}  // namespace torvex
