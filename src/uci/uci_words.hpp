// The protocol's lines as words: split at blanks and tabs, compared in lower case where the
// protocol allows either.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvex {

std::vector<std::string_view> split_words(std::string_view line);
std::string lower_case(std::string_view text);
// words[first .. end - 1] with one blank between them.
std::string joined(const std::vector<std::string_view>& words, std::size_t first, std::size_t end);

}  // namespace torvex
