/*
 * Words files and squares in the chosen naming. square_in_words splits a square into file and rank
 * and leaves the file to file_in_words, so both word a file alike.
 */
#include "console/square_in_words.hpp"

#include <array>

#include "board/position.hpp"

namespace torvex {

namespace {

constexpr std::array<std::string_view, 8> ANNA_NAMES{"Anna", "Bella", "Cesar",  "David",
                                                     "Eva",  "Felix", "Gustav", "Hector"};
constexpr std::array<std::string_view, 8> NATO_NAMES{"alfa", "bravo",   "charlie", "delta",
                                                     "echo", "foxtrot", "golf",    "hotel"};

}  // namespace

// The match is exact and in lower case: "Anna" gives nullopt.
std::optional<FileNames> file_names_called(std::string_view name) {
    if (name == "letters") {
        return FileNames::Letters;
    }
    if (name == "anna") {
        return FileNames::Anna;
    }
    if (name == "nato") {
        return FileNames::Nato;
    }
    return std::nullopt;
}

std::string file_in_words(int file, FileNames names) {
    switch (names) {
        case FileNames::Anna:
            // Files count from 1 but the array from 0: file 5 reads index 4, "Eva". The file must
            // be 1..8.
            return std::string(ANNA_NAMES[file - 1]);
        case FileNames::Nato:
            return std::string(NATO_NAMES[file - 1]);
        case FileNames::Letters:
            break;
    }
    return std::string(1, file_letter(file));
}

// A letter and its rank are said as one word ("e4"); a name needs a pause before the digit.
std::string square_in_words(int square, FileNames names) {
    // One character is enough, since ranks end at 8: rank 4 gives '0' + 4, "4".
    const std::string rank(1, static_cast<char>('0' + square_rank(square)));
    const std::string file = file_in_words(square_file(square), names);
    return names == FileNames::Letters ? file + rank : file + " " + rank;
}

}  // namespace torvex
