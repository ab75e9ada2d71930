// A game of a PGN file read back: its moves checked against the rules from the position its tags
// give, so that it can be played on or gone through again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/pgn_file.hpp"

namespace torvex {

struct LoadedGame {
    PgnGame game;
    // comments[0] stand before the first move, comments[k] after move k.
    std::vector<std::vector<std::string>> comments;
};

struct LoadFailure {
    int line = 0;  // 0: the reason concerns the file as a whole
    std::string reason;
};

// game_number counts from 1; 0 chooses the last game of the file. On success fills loaded and
// returns a failure with an empty reason.
LoadFailure load_pgn_game(std::string_view text, int game_number, LoadedGame& loaded);

}  // namespace torvex
