// The frame clock: intervals between frames, and no catch-up frame after a pause.
#include "engine/core/frame_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameClockTest, TicksGiveTheTimeSinceThePreviousFrame) {
    engine::FrameClock clock(100.0);
    EXPECT_FLOAT_EQ(clock.tick(100.016), 0.016f);
    EXPECT_FLOAT_EQ(clock.tick(100.050), 0.034f);
    // A clock that steps back gives an empty frame, and the next one counts from the new time.
    EXPECT_FLOAT_EQ(clock.tick(100.040), 0.0f);
    EXPECT_FLOAT_EQ(clock.tick(100.056), 0.016f);
}

TEST(FrameClockTest, ResumeDropsTheTimeSpentMinimised) {
    engine::FrameClock clock(0.0);
    clock.tick(1.0);
    clock.resume(3600.0);
    EXPECT_FLOAT_EQ(clock.tick(3600.02), 0.02f);
}

}  // namespace
