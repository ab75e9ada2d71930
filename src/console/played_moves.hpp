// The moves of the game so far, played again from its start, each with its number, its notation
// and, when asked for, its words.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/pgn_file.hpp"
#include "console/square_in_words.hpp"

namespace torvex {

struct PlayedMove {
    int side;
    int number;  // counted on from the position the game began from, as in the game file
    std::string san;
    std::string words;  // empty unless asked for
};

// With names, each move is put in words as well, its squares named so.
std::vector<PlayedMove> played_moves(const PgnGame& game, std::optional<FileNames> in_words);

}  // namespace torvex
