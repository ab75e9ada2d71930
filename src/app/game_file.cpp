/*
 * Loads a file into memory up to a fixed size and hands the text to the PGN loader. Failures
 * travel back as message text, with an empty string for success, and a file name passes through
 * the printable form before it enters a message.
 */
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
        // Tested before the append, so a file of exactly 67108864 bytes is accepted and one more
        // byte refuses it.
        if (text.size() == MAX_READ_FILE_BYTES) {
            text.clear();
            // clear alone may keep the large buffer allocated; this asks for it to be released.
            text.shrink_to_fit();
            return false;
        }
        text += static_cast<char>(byte);
    }
    return true;
}

std::string unreadable_file(const std::string& path) {
    return shown_file_name(path) + ": the file cannot be read, or is larger than " +
           std::to_string(MAX_READ_FILE_BYTES / (1024 * 1024)) + " MB";
}

std::string shown_file_name(const std::string& path) {
    const bool printable = std::all_of(path.begin(), path.end(), [](char c) {
        // The casts matter where char is signed: a byte such as 0xC3 would be negative there.
        // Names with non-ASCII bytes are therefore quoted.
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
    });
    return printable ? path : quoted_text(path);
}

std::string read_game_file(const std::string& path, int game_number, LoadedGame& loaded) {
    const std::string name = shown_file_name(path);
    std::string text;
    if (!read_whole_file(path, text)) {
        return unreadable_file(path);
    }
    const LoadFailure failure = load_pgn_game(text, game_number, loaded);
    if (failure.reason.empty()) {
        return "";
    }
    return name + (failure.line > 0 ? ":" + std::to_string(failure.line) : "") + ": " +
           failure.reason;
}

}  // namespace torvex
