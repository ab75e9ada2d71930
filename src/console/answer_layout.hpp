// The layout of an answer to a question: lines broken into rows that fit the screen, and the same
// lines as one text to speak.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace torvex {

// A text that reached the last column would take the cursor on to the next row.
constexpr std::size_t ANSWER_ROW_WIDTH = 79;
// Rows 22 and 23 keep the notices and the prompt.
constexpr std::size_t ANSWER_ROWS = 21;
// Where the sessions that answer from row 1 read their next line.
constexpr int PROMPT_ROW = 23;

// One line of an answer as the pieces a row may break between: the words of a sentence, or a
// head and the items of a list ("File e:", "e1 white king,", ...). It is shown in as many rows as
// it needs and spoken as one sentence.
using Line = std::vector<std::string>;
using Answer = std::vector<Line>;
using Rows = std::vector<std::string>;

Line sentence(std::string_view text);
Line listing(std::string head, const std::vector<std::string>& items);

// Rows that begin with a blank, the pieces separated by blanks; a piece is never split.
Rows rows_of(const Line& line);
// No more rows than fit above the prompt: an answer too long keeps its head and says that it
// goes on.
Rows rows_of(const Answer& answer);

// Each line ends as a sentence, so that a voice pauses between the lines.
std::string spoken(const Answer& answer);

}  // namespace torvex
