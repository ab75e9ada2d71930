// Files and squares as a listener hears them. Letters alone are easily confused by ear (b, d, e
// and g sound alike), so a player may choose names for the files instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvex {

// Letters: "e4"; Anna: the names blind players use over the board ("Eva 4"); Nato: the spelling
// alphabet ("echo 4").
enum class FileNames { Letters, Anna, Nato };

// "letters", "anna" or "nato"; nullopt for any other text.
std::optional<FileNames> file_names_called(std::string_view name);

// The file 1..8 (a..h): "e", "Eva" or "echo".
std::string file_in_words(int file, FileNames names);

// A square of the board: "e4", "Eva 4" or "echo 4".
std::string square_in_words(int square, FileNames names);

}  // namespace torvex
