// The step clock: the fraction anchored by the application runs on with the frame time, holds at
// 1 when the next step is late, and a repaint marks a new step.
#include <gtest/gtest.h>

#include "engine/core/step_blend.h"

namespace {

TEST(StepClock, FractionRunsOnFromItsAnchorAndHoldsAtTheStep) {
    struct Case {
        float anchored;
        float stepSeconds;
        double since;
        float expected;
    };
    const Case cases[] = {
        {0.2f, 0.025f, 0.0, 0.2f},   // read in the frame that anchored it
        {0.2f, 0.025f, 0.01, 0.6f},  // a frame later at 100 Hz
        {0.8f, 0.025f, 0.01, 1.0f},  // the next step is late: the picture holds at the last
        {1.5f, 0.025f, 0.0, 1.0f},   // past the step
        {-0.5f, 0.025f, 0.0, 0.0f},  // before it
        {0.5f, 0.0f, 0.0, 1.0f},     // no step runs: nothing is blended
        {0.5f, 0.025f, -1.0, 0.5f},  // a clock that stepped back gives no time
    };
    for (const Case& c : cases) {
        engine::StepClock clock;
        clock.anchor(c.anchored, c.stepSeconds, 10.0);
        EXPECT_NEAR(clock.at(10.0 + c.since).fraction, c.expected, 1e-5)
            << c.anchored << " of " << c.stepSeconds << " s, read " << c.since << " s later";
        EXPECT_EQ(clock.at(10.0 + c.since).blends(), c.expected < 1.0f);
    }
}

TEST(StepClock, EachRepaintIsANewStep) {
    engine::StepClock clock;
    const uint64_t first = clock.at(0.0).step;
    clock.markStep();
    clock.markStep();
    EXPECT_EQ(clock.at(0.0).step, first + 2);
    EXPECT_FALSE(engine::StepBlend{}.blends());
}

}  // namespace
