// The strength that each search depth plays at, on the rating scale of the reference it was
// measured against (see the README's table), and the depth that plays nearest a rating.
#pragma once

#include <array>

namespace torvex {

struct MeasuredStrength {
    int depth;
    int rating;
};

// Depths in ascending order.
inline constexpr std::array<MeasuredStrength, 4> MEASURED_STRENGTHS{{
    {1, 1110},
    {3, 1400},
    {5, 1700},
    {7, 1830},
}};

inline constexpr int LOWEST_MEASURED_RATING = MEASURED_STRENGTHS.front().rating;
inline constexpr int HIGHEST_MEASURED_RATING = MEASURED_STRENGTHS.back().rating;

// The rating of the depth: measured, or halfway between the measured depths on either side,
// rounded to tens; 0 beyond the deepest measured depth (it plays stronger, by how much is not
// known).
int rating_of_depth(int depth);

// The measured depth whose rating is nearest (the shallower of two as near).
int depth_for_rating(int rating);

}  // namespace torvex
