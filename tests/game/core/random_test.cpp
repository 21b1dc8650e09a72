// The game's random sequence: qrand is the lrand48 sequence, qsrand seeds it from the engine's
// clock in seconds.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/core/random.h"
#include "tests/support/headless_engine.h"

namespace {

TEST(RandomTest, QrandFollowsTheLrand48Sequence) {
    srand48(12345);
    long expected[8];
    for (long& value : expected) {
        value = lrand48();
    }
    srand48(12345);
    for (long value : expected) {
        EXPECT_EQ(qrand(), value);
    }
}

TEST(RandomTest, QsrandSeedsFromTheClockInSeconds) {
    testing_support::HeadlessEngine headless;
    headless.platform().clock().advance(0.75);  // part of a second does not change the seed
    const long seconds = static_cast<long>(headless.platform().clock().now());
    qsrand();
    const int first = qrand();
    const int second = qrand();
    srand48(seconds);
    EXPECT_EQ(first, lrand48());
    EXPECT_EQ(second, lrand48());
}

}  // namespace
