// Counts and lists as a sentence says them: "a knight and two pawns", "attacked twice".
#pragma once

#include <string>
#include <vector>

namespace torvex {

// "", "a", "a and b", "a, b and c".
std::string joined_with_and(const std::vector<std::string>& items);
// "zero" .. "ninety-nine"; digits from 100 on.
std::string number_in_words(int number);
// "once", "twice", "three times".
std::string times_in_words(int count);

}  // namespace torvex
