/*
 * Words the rating of a search depth; a rating of 0 marks a depth beyond the measured ones, worded
 * as "above" the highest.
 */
#include "console/strength_words.hpp"

#include "engine/strength_levels.hpp"

namespace torvex {

std::string strength_line(int depth) {
    const std::string start = " depth " + std::to_string(depth) + ", ";
    const int rating = rating_of_depth(depth);
    if (rating == 0) {
        return start + "above " + std::to_string(HIGHEST_MEASURED_RATING);
    }
    return start + "about " + std::to_string(rating);
}

}  // namespace torvex
