// Integer arithmetic for numbers that come from stored progress (score, bonus, needed points):
// results stop at the ends of int's range instead of overflowing.
#pragma once

#include <climits>

// The value, held to int's range.
constexpr int clampToInt(long long value) {
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// a + b, held to int's range.
constexpr int saturatingAdd(int a, int b) {
    return clampToInt(static_cast<long long>(a) + b);
}

// a * b, held to int's range (the product of two ints always fits in a long long).
constexpr int saturatingMultiply(int a, int b) {
    return clampToInt(static_cast<long long>(a) * b);
}
