/*
 * Checks the conversion between search depth and rating in both directions, including the ratings
 * where the chosen depth changes.
 */
#include "engine/strength_levels.hpp"

#include <gtest/gtest.h>

namespace torvex {
namespace {

TEST(StrengthLevels, DepthsHaveRatingsAndRatingsTheNearestMeasuredDepth) {
    const struct {
        int depth;
        int rating;
    } ratings[] = {{1, 1110}, {2, 1260}, {3, 1400}, {4, 1550}, {5, 1700},
                   {6, 1770}, {7, 1830}, {8, 0},    {9, 0}};
    for (const auto& r : ratings) {
        EXPECT_EQ(rating_of_depth(r.depth), r.rating) << r.depth;
    }
    // Each switch lies midway between the ratings of odd depths, and a tie takes the lower depth:
    // (1110 + 1400) / 2 = 1255 gives 1, 1256 gives 3.
    const struct {
        int rating;
        int depth;
    } depths[] = {{800, 1},  {1110, 1}, {1255, 1}, {1256, 3}, {1550, 3},
                  {1551, 5}, {1765, 5}, {1766, 7}, {3000, 7}};
    for (const auto& d : depths) {
        EXPECT_EQ(depth_for_rating(d.rating), d.depth) << d.rating;
    }
}

}  // namespace
}  // namespace torvex
