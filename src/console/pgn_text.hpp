// The text of a PGN file taken apart into its games: the tags, the moves as written with the line
// each stands on, the comments after them and the result. Move numbers, NAGs, variations and
// lines that begin with "%" are passed over; any line end counts.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvex {

struct PgnMoveText {
    std::string san;
    int line = 0;
    std::vector<std::string> comments;  // those that follow the move
};

struct PgnGameText {
    int line = 0;  // where the game begins
    std::vector<std::pair<std::string, std::string>> tags;
    std::vector<std::string> opening_comments;  // those before the first move
    std::vector<PgnMoveText> moves;
    std::string result;  // "" when the game text gives none

    // The value of the tag, or "" when the game has none of that name.
    std::string tag(std::string_view name) const;
};

struct PgnFileText {
    std::vector<PgnGameText> games;
    std::string error;  // not empty: the text could not be read from error_line on
    int error_line = 0;
};

PgnFileText read_pgn_text(std::string_view text);

}  // namespace torvex
