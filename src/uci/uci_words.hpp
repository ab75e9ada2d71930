// The protocol's lines as words: split at blanks and tabs, joined again, quoted back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvex {

std::vector<std::string_view> split_words(std::string_view line);
// words[first .. end - 1] with one blank between them.
std::string joined(const std::vector<std::string_view>& words, std::size_t first, std::size_t end);
// Input quoted back in a message: cut to a readable length, marked with "..." where it was cut.
std::string shown(std::string_view text);

}  // namespace torvex
