/*
 * Converts between search depth and rating over one small table, interpolating one way and picking
 * the closest entry the other.
 */
#include "engine/strength_levels.hpp"

#include <cstdlib>

namespace torvex {

int rating_of_depth(int depth) {
    for (std::size_t k = 0; k < MEASURED_STRENGTHS.size(); ++k) {
        const MeasuredStrength& level = MEASURED_STRENGTHS[k];
        if (level.depth == depth) {
            return level.rating;
        }
        // The size check must come first, or the last entry would read past the table.
        if (k + 1 < MEASURED_STRENGTHS.size() && depth > level.depth &&
            depth < MEASURED_STRENGTHS[k + 1].depth) {
            const MeasuredStrength& next = MEASURED_STRENGTHS[k + 1];
            // Multiplying before dividing keeps the fraction: depth 2 gives 1110 + 290 * 1 / 2 =
            // 1255, then 1260.
            const int between = level.rating + (next.rating - level.rating) *
                                                   (depth - level.depth) /
                                                   (next.depth - level.depth);
            return (between + 5) / 10 * 10;
        }
    }
    // Depths below 1 also end here.
    return 0;
}

int depth_for_rating(int rating) {
    const MeasuredStrength* nearest = &MEASURED_STRENGTHS.front();
    for (const MeasuredStrength& level : MEASURED_STRENGTHS) {
        // Strictly less keeps the shallower depth on a tie: 1550 gives 3, not 5.
        if (std::abs(level.rating - rating) < std::abs(nearest->rating - rating)) {
            nearest = &level;
        }
    }
    return nearest->depth;
}

}  // namespace torvex
