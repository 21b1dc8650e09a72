// Saturating arithmetic: exact inside int's range, held at its ends outside it.
#include <gtest/gtest.h>

#include <climits>

#include "game/core/saturating.h"

namespace {

// Compares saturatingAdd with a table of operands and sums. INT_MAX - 1 plus 1 reaches the end
// exactly, with nothing cut off, and INT_MIN plus INT_MAX is an exact -1, since operands of
// opposite sign cannot overflow.
TEST(SaturatingTest, AddStopsAtTheEndsOfTheRange) {
    const struct {
        int a;
        int b;
        int sum;
    } cases[] = {{2, 3, 5},
                 {-7, 4, -3},
                 {INT_MAX, 1, INT_MAX},
                 {INT_MAX, INT_MAX, INT_MAX},
                 {INT_MAX - 1, 1, INT_MAX},
                 {INT_MIN, -1, INT_MIN},
                 {INT_MIN, INT_MIN, INT_MIN},
                 {INT_MIN, INT_MAX, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    }
}

// With a 32-bit int, INT_MIN * -1 is 2147483648, one above INT_MAX, so it is held there; -2 *
// INT_MAX falls below INT_MIN and is held at that end.
TEST(SaturatingTest, MultiplyStopsAtTheEndsOfTheRange) {
    const struct {
        int a;
        int b;
        int product;
    } cases[] = {{2, 600, 1200},         {-2, 256, -512},        {2, INT_MAX, INT_MAX},
                 {-2, INT_MAX, INT_MIN}, {INT_MIN, -1, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX},
                 {0, INT_MIN, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(saturatingMultiply(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
}

}  // namespace
