// Counts and sums over the squares of a set, for the evaluation's few-piece sets.
#pragma once

#include <bit>
#include <cstdint>

namespace torvex {

// The baseline x86-64 target has no population count instruction, and std::popcount becomes a
// library call there; the sets counted here hold a few squares, so a loop over them is cheaper.
constexpr int count_of(uint64_t set) {
    int count = 0;
    for (; set != 0; set &= set - 1) {  // clears the lowest square
        ++count;
    }
    return count;
}

constexpr bool at_least_two(uint64_t set) {
    return (set & (set - 1)) != 0;  // clearing the lowest square leaves one
}

// The sum of values[b] over the bit indices b of the set.
template <typename Values>
constexpr int sum_of_values(uint64_t set, const Values& values) {
    int sum = 0;
    for (; set != 0; set &= set - 1) {
        sum += values[std::countr_zero(set)];
    }
    return sum;
}

}  // namespace torvex
