// Puzzles read from EPD lines: a position (the first four fields of a FEN, or all six), the best
// move "bm"
// (one or more in standard notation), and the optional name "id", mate depth "dm" and comment
// "c0". A line that cannot be used is refused with its number; the others stand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/pgn_file.hpp"

namespace torvex {

struct Puzzle {
    int line = 0;
    std::string fen;
    std::string id;
    std::string comment;
    std::vector<PgnMove> best_moves;  // the first move of a solution, any of them
    int mate_moves = 0;               // dm: the side to move mates in this many moves; 0: none
};

struct PuzzleFile {
    std::vector<Puzzle> puzzles;
    std::vector<std::string> refusals;  // "line 4: bm Nf9 is not a legal move here"
};

PuzzleFile read_puzzles(std::string_view text);

}  // namespace torvex
