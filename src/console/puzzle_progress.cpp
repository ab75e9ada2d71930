#include "console/puzzle_progress.hpp"

#include <sstream>
#include <vector>

namespace torvex {

namespace {

// The settings file uses this channel only while the program starts.
constexpr int PROGRESS_CHANNEL = 2;
// The file holds a short line a set; one that has grown huge is read only this far, so that it
// cannot take the machine's memory.
constexpr std::size_t MAX_PROGRESS_BYTES = 1024 * 1024;

// One line a set: the index of the next puzzle, the count solved and the set's name.
std::vector<std::string> progress_lines(Console& console) {
    std::vector<std::string> lines;
    if (console.open_file(PUZZLE_PROGRESS_FILE, FileMode::Read, PROGRESS_CHANNEL) !=
        FileStatus::Opened) {
        return lines;
    }
    std::string line;
    std::size_t read = 0;
    for (int c = console.file_read_char(PROGRESS_CHANNEL); c >= 0 && read < MAX_PROGRESS_BYTES;
         c = console.file_read_char(PROGRESS_CHANNEL), ++read) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += static_cast<char>(c);
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    console.close_file(PROGRESS_CHANNEL);
    return lines;
}

bool read_line_of(const std::string& line, const std::string& set_name, PuzzleProgress& progress) {
    std::istringstream fields(line);
    PuzzleProgress read;
    std::string name;
    if (!(fields >> read.next >> read.solved) || read.next < 0 || read.solved < 0) {
        return false;
    }
    std::getline(fields >> std::ws, name);
    if (name != set_name) {
        return false;
    }
    progress = read;
    return true;
}

}  // namespace

PuzzleProgress read_puzzle_progress(Console& console, const std::string& set_name) {
    PuzzleProgress progress;
    for (const std::string& line : progress_lines(console)) {
        read_line_of(line, set_name, progress);
    }
    return progress;
}

bool write_puzzle_progress(Console& console, const std::string& set_name,
                           const PuzzleProgress& progress) {
    std::string text;
    PuzzleProgress ignored;
    for (const std::string& line : progress_lines(console)) {
        if (!read_line_of(line, set_name, ignored)) {
            text += line + "\n";
        }
    }
    text += std::to_string(progress.next) + " " + std::to_string(progress.solved) + " " + set_name +
            "\n";
    return console.write_whole_file(PUZZLE_PROGRESS_FILE, text);
}

}  // namespace torvex
