// The event queue, the pointer latch and the clocks of the surface layer.
#include <gtest/gtest.h>

#include "game/media/events.h"
#include "tests/support/headless_engine.h"

namespace {

// Fills in only the type and the position, which are the members these tests compare. The other
// members keep whatever a plain SDL_Event starts with.
SDL_Event eventOf(uint8_t type, uint16_t x, uint16_t y) {
    SDL_Event e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}

TEST(EventQueueTest, PollCopiesTheOldestEventAndEmptiesTheQueue) {
    SDL_Event out;
    EXPECT_EQ(SDL_PollEvent(&out), 0);  // no queue before SDL_Init
    ASSERT_EQ(SDL_Init(0), 0);
    ASSERT_TRUE(eventList.has_value());
    EXPECT_EQ(SDL_PollEvent(&out), 0);

    // Three events go in and a single poll takes them all: it returns 1 with the press at (10,
    // 20), and the motion and the release are discarded with the rest of the queue. The next poll
    // therefore returns 0.
    eventList->push_back(eventOf(SDL_MOUSEBUTTONDOWN, 10, 20));
    eventList->push_back(eventOf(SDL_MOUSEMOTION, 30, 40));
    eventList->push_back(eventOf(SDL_MOUSEBUTTONUP, 50, 60));
    ASSERT_EQ(SDL_PollEvent(&out), 1);
    EXPECT_EQ(out.type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(out.x, 10);
    EXPECT_EQ(out.y, 20);
    EXPECT_TRUE(eventList->empty());
    EXPECT_EQ(SDL_PollEvent(&out), 0);

    eventList->push_back(eventOf(SDL_KEYDOWN, 0, 0));
    SDL_Quit();  // drops what is still queued
    EXPECT_FALSE(eventList.has_value());
    EXPECT_EQ(SDL_PollEvent(&out), 0);
}

TEST(PointerLatchTest, KeepsTheLatestEventAndTheDownStateOfPressAndRelease) {
    // The rows run in order on one latch, so each expectation depends on the rows before it. The
    // same motion event reads as down after the press and as up after the release, because neither
    // motion nor a key changes the down state.
    struct Step {
        enum { Post, Reset } action;
        SDL_Event event;
        bool down;
        uint8_t latestType;
    };
    const Step steps[] = {
        {Step::Post, eventOf(SDL_MOUSEBUTTONDOWN, 1, 2), true, SDL_MOUSEBUTTONDOWN},
        {Step::Post, eventOf(SDL_MOUSEMOTION, 3, 4), true, SDL_MOUSEMOTION},
        {Step::Post, eventOf(SDL_KEYDOWN, 0, 0), true, SDL_KEYDOWN},
        {Step::Post, eventOf(SDL_MOUSEBUTTONUP, 5, 6), false, SDL_MOUSEBUTTONUP},
        {Step::Post, eventOf(SDL_MOUSEMOTION, 7, 8), false, SDL_MOUSEMOTION},
        {Step::Post, eventOf(SDL_MOUSEBUTTONDOWN, 9, 10), true, SDL_MOUSEBUTTONDOWN},
        {Step::Reset, {}, false, SDL_MOUSEBUTTONDOWN},
    };
    // The latch outlives a test, so it is released first in case an earlier one left it down.
    resetPointState();
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(i++);
        if (step.action == Step::Post) {
            postEvent(step.event);
        } else {
            resetPointState();
        }
        EXPECT_EQ(isPointerDown(), step.down);
        EXPECT_EQ(getPointerEvent().type, step.latestType);
    }
    // A reset clears only the down state. The press at (9, 10) posted before it is still the
    // latest event.
    EXPECT_EQ(getPointerEvent().x, 9);
}

class ClockTest : public ::testing::Test {
  protected:
    // The headless clock starts at 1700000000 s.
    testing_support::HeadlessEngine headless;
    // The reference is a global that the test overwrites, so it is zeroed here to keep it from
    // reaching later tests.
    void TearDown() override { init_tick_count_value = TickReference{}; }
};

TEST_F(ClockTest, TickCountIsMillisecondsSinceTheReferenceWithBorrowAndWrap) {
    // Each reference is a pair of seconds and microseconds. In the borrow row the difference is 10
    // s less 350000 us, so 10000 - 350 = 9650 ms. In the last row 1700000000250 ms exceeds 32 bits
    // and keeps only its remainder, 3487918330.
    struct TickCase {
        const char* name;
        TickReference reference;
        uint32_t expected;
    };
    // The clock reads 1700000000.25 s.
    const TickCase cases[] = {
        {"whole seconds", {1699999990, 0}, 10250},
        {"borrow a second", {1699999990, 600000}, 9650},
        {"reference a moment ago", {1700000000, 250000}, 0},
        {"wraps at 32 bits", {0, 0}, static_cast<uint32_t>(1700000000250ull)},
    };
    headless.platform().clock().advance(0.25);
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        init_tick_count_value = c.reference;
        EXPECT_EQ(GetTickCount(), c.expected);
    }
}

TEST_F(ClockTest, TicksStartAtZeroOnTheFirstCallAndCalendarTimeFollowsTheEngineClock) {
    // The only test that calls SDL_GetTicks, whose first call in the process fixes its base.
    EXPECT_EQ(SDL_GetTicks(), 0u);
    headless.platform().clock().advance(1.5);
    EXPECT_EQ(SDL_GetTicks(), 1500u);
    // The clock now reads 1700000001.75 s, and the calendar time drops the fraction instead of
    // rounding up to 1700000002.
    headless.platform().clock().advance(0.25);
    EXPECT_EQ(get_time(nullptr), 1700000001L);
}

}  // namespace
