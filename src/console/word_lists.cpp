/*
 * Turns counts and lists into the words of a sentence. times_in_words has its own words for 1 and
 * 2 and leaves other counts to number_in_words.
 */
#include "console/word_lists.hpp"

#include <array>
#include <string_view>

namespace torvex {

namespace {

constexpr std::array<std::string_view, 20> UP_TO_NINETEEN{
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// The first two entries are never read, because numbers below 20 take their word from
// UP_TO_NINETEEN.
constexpr std::array<std::string_view, 10> TENS{"",      "",      "twenty",  "thirty", "forty",
                                                "fifty", "sixty", "seventy", "eighty", "ninety"};

}  // namespace

std::string joined_with_and(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k) {
        // With three items a comma goes before the second and " and " before the third; with two,
        // the second is already the last.
        if (k > 0) {
            text += k + 1 == items.size() ? " and " : ", ";
        }
        text += items[k];
    }
    return text;
}

std::string number_in_words(int number) {
    if (number < 0 || number >= 100) {
        return std::to_string(number);
    }
    if (number < 20) {
        return std::string(UP_TO_NINETEEN[number]);
    }
    std::string words(TENS[number / 10]);
    // 42 gives "forty" and then "-two"; 40 stops at "forty".
    if (number % 10 != 0) {
        words += "-" + std::string(UP_TO_NINETEEN[number % 10]);
    }
    return words;
}

std::string times_in_words(int count) {
    if (count == 1) {
        return "once";
    }
    if (count == 2) {
        return "twice";
    }
    return number_in_words(count) + " times";
}

}  // namespace torvex
