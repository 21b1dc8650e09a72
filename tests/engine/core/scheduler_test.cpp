// Interval firing with accumulated elapsed time, and changes to the schedule made from callbacks.
#include "engine/core/scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Scheduler;

// One row of the table: frames are fed in one by one, and name becomes the suffix of the generated
// test's name.
struct IntervalCase {
    const char* name;
    float interval;
    std::vector<float> frames;
    std::vector<float> expectedFirings;  // the elapsed seconds each firing receives
};

class SchedulerIntervals : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(SchedulerIntervals, FiresWithAccumulatedTimeThenRestartsFromZero) {
    const IntervalCase& c = GetParam();
    Scheduler scheduler;
    std::vector<float> firings;
    // The scheduler tells entries apart by the owner's address. The value of the integer plays no
    // part.
    int owner = 0;
    scheduler.schedule(&owner, c.interval, [&](float elapsed) { firings.push_back(elapsed); });
    for (float dt : c.frames) {
        scheduler.advance(dt);
    }
    // This must stop the test on a mismatch, because the loop below uses the same index for both
    // vectors.
    ASSERT_EQ(firings.size(), c.expectedFirings.size());
    for (size_t i = 0; i < firings.size(); ++i) {
        EXPECT_NEAR(firings[i], c.expectedFirings[i], 1e-6) << "firing " << i;
    }
}

// About 0.0167 s, slightly more than the 0.016 interval in the first case, so every frame fires by
// itself.
constexpr float kFrame = 1.0f / 60.0f;

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerIntervals,
    ::testing::Values(
        IntervalCase{"SixtyHertzFramesAgainstSixteenMs",
                     0.016f,
                     {kFrame, kFrame, kFrame},
                     {kFrame, kFrame, kFrame}},
        IntervalCase{"ZeroIntervalEveryFrame", 0.0f, {0.01f, 0.5f, 0.0f}, {0.01f, 0.5f, 0.0f}},
        // Three frames reach 0.05 with 0.06; the remainder is not carried over, so two more
        // frames (0.04) do not fire again.
        IntervalCase{"AccumulatesShortFrames", 0.05f, {0.02f, 0.02f, 0.02f, 0.02f, 0.02f}, {0.06f}},
        IntervalCase{"LongFrameFiresOnceWithItsLength", 0.1f, {1.0f, 0.05f}, {1.0f}},
        IntervalCase{"ExactlyReachingTheInterval", 0.25f, {0.25f, 0.125f, 0.125f}, {0.25f, 0.25f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scheduler, SchedulingAnOwnerAgainReplacesItsCallbackAndRestartsItsTime) {
    Scheduler scheduler;
    int owner = 0;
    std::vector<std::string> calls;
    scheduler.schedule(&owner, 0.1f, [&](float) { calls.push_back("old"); });
    scheduler.advance(0.06f);
    scheduler.schedule(&owner, 0.1f, [&](float e) { calls.push_back("new " + std::to_string(e)); });
    scheduler.advance(0.06f);  // would have fired the old entry (0.12 >= 0.1)
    EXPECT_TRUE(calls.empty());
    // Only time since the second schedule call counts: 0.06 + 0.06 = 0.12, which passes 0.1 and is
    // the elapsed value handed over.
    scheduler.advance(0.06f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].substr(0, 4), "new ");
    // std::to_string keeps six decimals, so the value read back is rounded and needs a wider
    // tolerance than the direct comparisons.
    EXPECT_NEAR(std::stof(calls[0].substr(4)), 0.12f, 1e-5);
}

TEST(Scheduler, UnscheduleAndIsScheduled) {
    Scheduler scheduler;
    int a = 0, b = 0;
    int calls = 0;
    scheduler.schedule(&a, 0.0f, [&](float) { ++calls; });
    scheduler.schedule(&b, 0.0f, [&](float) { ++calls; });
    EXPECT_TRUE(scheduler.isScheduled(&a));
    scheduler.unschedule(&a);
    EXPECT_FALSE(scheduler.isScheduled(&a));
    EXPECT_TRUE(scheduler.isScheduled(&b));
    scheduler.advance(0.1f);
    // The single call comes from b, so removing a left the other entry untouched.
    EXPECT_EQ(calls, 1);
    scheduler.unschedule(&a);  // unknown owners are fine
}

// Owners that change the schedule from inside their callbacks.
class SchedulerReentry : public ::testing::Test {
  protected:
    Scheduler scheduler;
    int first = 0, second = 0, third = 0;
    std::vector<std::string> calls;
};

TEST_F(SchedulerReentry, EntryScheduledInsideACallbackStartsCountingNextFrame) {
    scheduler.schedule(&first, 0.0f, [&](float) {
        calls.push_back("first");
        // first fires on every frame. Without this check it would replace second each time,
        // restarting it before it could ever fire.
        if (!scheduler.isScheduled(&second)) {
            scheduler.schedule(&second, 0.0f, [&](float e) {
                calls.push_back("second " + std::to_string(static_cast<int>(e * 1000)));
            });
            // The new entry counts as scheduled at once, even though it does not run in the frame
            // that added it.
            EXPECT_TRUE(scheduler.isScheduled(&second));
        }
    });
    scheduler.advance(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    scheduler.advance(0.02f);
    // The 20 stands for 0.02 s in milliseconds. Had second been charged with the frame that
    // created it, it would have received 520.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "second 20"}));
}

TEST_F(SchedulerReentry, UnschedulingSelfAndLaterEntriesStopsThemAtOnce) {
    scheduler.schedule(&first, 0.0f, [&](float) {
        calls.push_back("first");
        // The entry removes itself while it is running, together with one that has not had its
        // turn yet. second, between the two, must not be skipped as a result.
        scheduler.unschedule(&first);
        scheduler.unschedule(&third);
    });
    scheduler.schedule(&second, 0.0f, [&](float) { calls.push_back("second"); });
    scheduler.schedule(&third, 0.0f, [&](float) { calls.push_back("third"); });
    scheduler.advance(0.1f);
    scheduler.advance(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
    EXPECT_FALSE(scheduler.isScheduled(&first));
    EXPECT_FALSE(scheduler.isScheduled(&third));
}

TEST_F(SchedulerReentry, ReplacingTheRunningCallbackKeepsItAliveUntilItReturns) {
    // The captured string lives in the callback object: if the replacement destroyed the running
    // callback, reading it afterwards would touch freed memory (caught under AddressSanitizer).
    auto label = std::make_shared<std::string>("original callback with a long enough label");
    // The callback holds its own copy of the shared pointer. Once the test resets label, that copy
    // is the only thing keeping the string alive.
    scheduler.schedule(&first, 0.0f, [this, label](float) {
        scheduler.schedule(&first, 0.0f, [this](float) { calls.push_back("replacement"); });
        // Read after the replacement on purpose, because this is the access that needs the old
        // callback to be still alive.
        calls.push_back(*label);
    });
    label.reset();
    // The first advance runs the original to its end, and the replacement waits for the second
    // one.
    scheduler.advance(0.1f);
    scheduler.advance(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"original callback with a long enough label",
                                               "replacement"}));
}

TEST_F(SchedulerReentry, ManyEntriesAddedFromACallbackAllJoin) {
    // Enough additions to force the storage to grow while the callback runs.
    std::vector<int> owners(64);
    int fired = 0;
    scheduler.schedule(&first, 0.0f, [&](float) {
        // The vector has its full size from the start and never grows, so the element addresses
        // used as owners stay valid and distinct.
        for (int& o : owners) {
            scheduler.schedule(&o, 0.0f, [&](float) { ++fired; });
        }
        // If first stayed, the next frame would schedule all 64 owners again and restart them just
        // when they are due.
        scheduler.unschedule(&first);
    });
    scheduler.advance(0.1f);
    // None of the additions may run in the frame that made them, so the count moves from 0
    // straight to 64 on the next advance.
    EXPECT_EQ(fired, 0);
    scheduler.advance(0.1f);
    EXPECT_EQ(fired, 64);
}

TEST_F(SchedulerReentry, UnschedulingAnEntryAddedInTheSameFrameDropsIt) {
    scheduler.schedule(&first, 0.0f, [&](float) {
        scheduler.schedule(&second, 0.0f, [&](float) { calls.push_back("second"); });
        // second is still waiting to join when it is removed, so unschedule has to find entries
        // added during the current frame too.
        scheduler.unschedule(&second);
    });
    scheduler.advance(0.1f);
    // A second frame is needed because an added entry could fire at the earliest here. One advance
    // alone would pass even if the removal had been missed.
    scheduler.advance(0.1f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(scheduler.isScheduled(&second));
}

}  // namespace
