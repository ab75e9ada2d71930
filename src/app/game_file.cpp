#include "app/game_file.hpp"

#include <algorithm>

#include "platform/file_channel.hpp"
#include "text/quoted_text.hpp"

namespace torvex {

bool read_whole_file(const std::string& path, std::string& text) {
    FileChannel file;
    if (file.open(path, FileMode::Read) != FileStatus::Opened) {
        return false;
    }
    text.clear();
    for (int byte = file.read_char(); byte >= 0; byte = file.read_char()) {
        text += static_cast<char>(byte);
    }
    return true;
}

std::string shown_file_name(const std::string& path) {
    const bool printable = std::all_of(path.begin(), path.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
    });
    return printable ? path : quoted_text(path);
}

std::string read_game_file(const std::string& path, int game_number, LoadedGame& loaded) {
    const std::string name = shown_file_name(path);
    std::string text;
    if (!read_whole_file(path, text)) {
        return name + ": the file cannot be read";
    }
    const LoadFailure failure = load_pgn_game(text, game_number, loaded);
    if (failure.reason.empty()) {
        return "";
    }
    return name + (failure.line > 0 ? ":" + std::to_string(failure.line) : "") + ": " +
           failure.reason;
}

}  // namespace torvex
