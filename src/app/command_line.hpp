// The program's options and its modes: the game at the console, perft counts, the bench and the
// engine protocol for graphical interfaces.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/bench.hpp"
#include "platform/speech.hpp"

namespace torvex {

enum class RunMode { Play, Perft, Bench, Uci, Help, Version };

struct CommandLine {
    RunMode mode = RunMode::Play;
    bool force_plain = false;
    bool brief = false;    // plain, without the thinking display and the clocks
    std::string fen;       // empty: the standard start
    std::string pgn_path;  // empty: no PGN game file
    SpeechChoice speech;
    int perft_depth = 0;
    bool divide = false;
    int bench_depth = DEFAULT_BENCH_DEPTH;
    std::string error;  // not empty: the arguments were not understood, and why
};

// arguments are those after the program name.
CommandLine parse_command_line(const std::vector<std::string>& arguments);
std::string usage_text();

// Counts the legal move sequences of the depth from the FEN (or the standard start) and reports
// the count, the time and the speed on out.
void run_perft(const CommandLine& options, std::ostream& out);

// Everything main does: parse, check the FEN, run the chosen mode. Returns the exit status.
int run_program(int argc, char** argv);

}  // namespace torvex
