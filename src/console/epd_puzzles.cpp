/*
 * Turns EPD text into puzzles, one line at a time. read_puzzles cuts the text at line feeds, skips
 * blank lines and hands the others to read_puzzle, which builds a FEN, sets up a position from it
 * and then applies the operations that read_operations has split out. The bm moves are read
 * against that position, so it has to be set up first. An error text from read_puzzle becomes a
 * refusal with the line's number, and the half-filled puzzle is dropped while the reading goes on.
 */
#include "console/epd_puzzles.hpp"

#include <memory>

#include "board/fen.hpp"
#include "board/san_reading.hpp"
#include "text/quoted_text.hpp"
#include "text/words.hpp"

namespace torvex {

namespace {

constexpr int DEEPEST_MATE = 5;

struct Operation {
    std::string opcode;
    std::vector<std::string> operands;
};

// The operations after the position: "bm Qh5 Qg4; id \"mate 1\";" (a quoted operand may hold
// blanks and semicolons).
bool read_operations(std::string_view text, std::vector<Operation>& operations) {
    Operation current;
    std::string word;
    bool quoted = false;
    bool had_word = false;
    // A finished word becomes the opcode while that is empty, and an operand after that. had_word
    // decides rather than word.empty(), so that the empty quoted operand in id ""; still counts as
    // one.
    const auto end_word = [&] {
        if (had_word) {
            if (current.opcode.empty()) {
                current.opcode = word;
            } else {
                current.operands.push_back(word);
            }
        }
        word.clear();
        had_word = false;
    };
    for (const char c : text) {
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = true;
            had_word = true;
        } else if (c == ' ' || c == '\t') {
            end_word();
        } else if (c == ';') {
            end_word();
            if (!current.opcode.empty()) {
                operations.push_back(std::move(current));
            }
            // A moved-from operation has no promised contents, so it is reset before the next one
            // is read.
            current = {};
        } else {
            word += c;
            had_word = true;
        }
    }
    // The last operation may end with the line instead of a semicolon, as in "bm Qh5".
    end_word();
    if (!current.opcode.empty()) {
        operations.push_back(std::move(current));
    }
    return !quoted;
}

bool is_number(const std::string& word) {
    return !word.empty() && word.size() <= 5 &&
           word.find_first_not_of("0123456789") == std::string::npos;
}

// "" when the line gave a puzzle, else why not.
std::string read_puzzle(std::string_view line, Puzzle& puzzle) {
    const std::vector<std::string> words = words_of(line);
    if (words.size() < 4) {
        return "a puzzle needs a position (four FEN fields) and a bm operation";
    }
    // Some files give the whole FEN, its two counters included, before the operations.
    const bool with_counters = words.size() >= 6 && is_number(words[4]) && is_number(words[5]);
    const int fields = with_counters ? 6 : 4;
    std::size_t after_position = 0;
    // Steps over the position fields in the line itself, because read_operations needs the rest
    // with its quotes and blanks as written. When the last field ends the line, after_position
    // becomes npos; the std::min below brings it back to the line's length, as substr throws
    // beyond that.
    for (int field = 0; field < fields; ++field) {
        after_position = line.find_first_not_of(" \t", after_position);
        after_position = line.find_first_of(" \t", after_position);
    }
    // A line with four fields gets the counters 0 and 1, so puzzle.fen has six fields either way.
    puzzle.fen = words[0] + " " + words[1] + " " + words[2] + " " + words[3] +
                 (with_counters ? " " + words[4] + " " + words[5] : std::string(" 0 1"));
    auto position = std::make_unique<Position>();
    if (const std::string error = read_fen(*position, puzzle.fen); !error.empty()) {
        return error;
    }
    std::vector<Operation> operations;
    if (!read_operations(line.substr(std::min(after_position, line.size())), operations)) {
        return "a quoted operand is not closed";
    }
    for (const Operation& operation : operations) {
        if (operation.opcode == "id" && !operation.operands.empty()) {
            puzzle.id = operation.operands[0];
        } else if (operation.opcode == "c0" && !operation.operands.empty()) {
            puzzle.comment = operation.operands[0];
        } else if (operation.opcode == "dm") {
            const std::string depth = operation.operands.empty() ? "" : operation.operands[0];
            // The size is tested first, so depth[0] is read only when there is exactly one
            // character.
            if (depth.size() != 1 || depth[0] < '1' || depth[0] > '0' + DEEPEST_MATE) {
                return "dm needs a number of moves from 1 to 5, not " + quoted_text(depth);
            }
            puzzle.mate_moves = depth[0] - '0';
        } else if (operation.opcode == "bm") {
            for (const std::string& san : operation.operands) {
                const SanReading reading = read_san(*position, san, LetterCase::exact);
                // One operand that is not found refuses the whole line, even after good ones.
                // Several bm operations on a line add their moves to the same list.
                if (reading.outcome != SanOutcome::found) {
                    return "bm " + quoted_text(san) + " is not a legal move here";
                }
                puzzle.best_moves.push_back(
                    {reading.move.from, reading.move.to, reading.move.promotion, false});
            }
        }
    }
    if (puzzle.best_moves.empty()) {
        return "a puzzle needs a bm operation with its best move";
    }
    return "";
}

}  // namespace

PuzzleFile read_puzzles(std::string_view text) {
    PuzzleFile file;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a final line feed, find gives npos and min makes it the text's end; start then
        // lies one past the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so a refusal names the line as it stands in the
        // file.
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (trimmed(line).empty()) {
            continue;
        }
        Puzzle puzzle;
        puzzle.line = number;
        if (const std::string error = read_puzzle(line, puzzle); !error.empty()) {
            file.refusals.push_back("line " + std::to_string(number) + ": " + error);
        } else {
            file.puzzles.push_back(std::move(puzzle));
        }
    }
    return file;
}

}  // namespace torvex
