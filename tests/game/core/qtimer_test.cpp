// The timer core: accumulation and firing, the carry rule, stop and start, construction order,
// single-shot timers made during a pass, and the timer list kept in step with the timers' lives.
#include <climits>
#include <memory>

#include "tests/game/core/core_fixture.h"

namespace {

using TimerTest = CoreTest;

// These tests feed chosen amounts of time to timers and compare the events reaching a recorder
// with the time left over. One pass offers the elapsed time to the listed timers in order; a timer
// that reaches its interval fires once and keeps at most a part of a period. Single-shot timers
// join the same list, can be reached by the pass that created them, and leave the list when that
// pass or a later one has fired them. Timers on the stack unlink themselves, and the fixture
// clears what remains.
TEST_F(TimerTest, NewTimerDefaultsAndRegistration) {
    Recorder parent;
    QTimer orphan;
    QTimer child(&parent);
    for (QTimer* timer : {&orphan, &child}) {
        EXPECT_EQ(timer->interval, INT_MAX);
        EXPECT_FALSE(timer->isActive());
        EXPECT_EQ(timer->elapsed, 0);
        EXPECT_EQ(timer->target, nullptr);
        EXPECT_FALSE(timer->isSingleShot());
        EXPECT_EQ(timer->id, 0);
    }
    EXPECT_EQ(QTimer::sm_timerList, (std::list<QTimer*>{&orphan, &child}));
    // Only the timer with a parent is in the object registry.
    EXPECT_EQ(QObject::sm_objectList, (std::list<QObject*>{&child}));
}

TEST_F(TimerTest, TwentyFiveMsTimerOnSixteenMsFrames) {
    Recorder owner;
    QTimer timer(&owner);
    timer.setInterval(25);
    timer.setTarget(&owner);
    timer.start();
    struct Frame {
        int elapsedAfter;
        bool fires;
    };
    // Each frame adds 16 and a firing takes off 25: 16, then 32 leaves 7, 23, then 39 leaves 14,
    // 30 leaves 5, 21, and 37 leaves 12. Over the seven frames 112 ms make four firings and 12 ms
    // of rest.
    const Frame frames[] = {{16, false}, {7, true},   {23, false}, {14, true},
                            {5, true},   {21, false}, {12, true}};
    size_t fired = 0;
    for (size_t i = 0; i < std::size(frames); ++i) {
        QTimer::checkAllTimers(16);
        fired += frames[i].fires ? 1 : 0;
        EXPECT_EQ(timer.elapsed, frames[i].elapsedAfter) << "frame " << i + 1;
        // The running total also catches a firing in a frame where none is due, not just a missing
        // one.
        ASSERT_EQ(owner.timerEvents.size(), fired) << "frame " << i + 1;
    }
    for (QObject* argument : owner.timerEvents) {
        EXPECT_EQ(argument, &timer);
    }
}

// One call of checkTime: the interval, the time already gathered, the time added, and what should
// come out. A whole period left after firing is dropped, not paid out as a second event.
struct CarryCase {
    int interval;
    int elapsedBefore;
    int ms;
    bool fires;
    int elapsedAfter;
};

class TimerCarryTest : public CoreTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(TimerCarryTest, FiresOnceAndKeepsCarryBelowOnePeriod) {
    const CarryCase c = GetParam();
    Recorder owner;
    QTimer timer(&owner);
    timer.setInterval(c.interval);
    timer.setTarget(&owner);
    // The gathered time is set by hand before the start, so the case also relies on start()
    // leaving it as it is.
    timer.elapsed = c.elapsedBefore;
    timer.start();
    EXPECT_EQ(timer.checkTime(c.ms), c.fires);
    EXPECT_EQ(owner.timerEvents.size(), c.fires ? 1u : 0u);
    EXPECT_EQ(timer.elapsed, c.elapsedAfter);
}

// In the first INT_MAX case 5 ms are missing and 16 arrive, so 11 remain. Adding first would
// exceed the int range. In the second, 15 of the 16 missing ms arrive, which leaves it one short.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerCarryTest,
    ::testing::Values(CarryCase{25, 0, 60, true, 0},    // 35 left is a whole period: dropped
                      CarryCase{25, 0, 40, true, 15},   // less than a period: kept
                      CarryCase{25, 0, 50, true, 0},    // exactly one period left: dropped
                      CarryCase{25, 0, 25, true, 0},    // reaching the interval fires
                      CarryCase{25, 0, 24, false, 24},  // one short does not
                      CarryCase{25, 20, 5, true, 0}, CarryCase{1000, 0, 0, false, 0},
                      CarryCase{0, 0, 0, true, 0},  // a zero interval fires on every pass
                      // The default interval on a long-running timer: no overflow.
                      CarryCase{INT_MAX, INT_MAX - 5, 16, true, 11},
                      CarryCase{INT_MAX, INT_MAX - 16, 15, false, INT_MAX - 1}));

TEST_F(TimerTest, InactiveTimerAccumulatesNothing) {
    Recorder owner;
    QTimer timer(&owner);
    timer.setInterval(25);
    timer.setTarget(&owner);
    // 100 ms would be four full periods for a running timer.
    QTimer::checkAllTimers(100);
    EXPECT_EQ(timer.elapsed, 0);
    EXPECT_TRUE(owner.timerEvents.empty());
}

TEST_F(TimerTest, StopKeepsElapsedAndStartContinuesFromIt) {
    Recorder owner;
    QTimer timer(&owner);
    timer.setInterval(1000);
    timer.setTarget(&owner);
    timer.start();
    // 900 ms are gathered, the 500 that pass while stopped do not count, 99 more make 999, and the
    // last 1 reaches 1000 and fires with nothing left over.
    QTimer::checkAllTimers(900);
    timer.stop();
    QTimer::checkAllTimers(500);
    EXPECT_EQ(timer.elapsed, 900);
    timer.start();
    QTimer::checkAllTimers(99);
    EXPECT_TRUE(owner.timerEvents.empty());
    QTimer::checkAllTimers(1);
    EXPECT_EQ(owner.timerEvents.size(), 1u);
    EXPECT_EQ(timer.elapsed, 0);
}

TEST_F(TimerTest, TimerWithoutTargetStillWraps) {
    // With nobody to tell, the interval is still taken off: 40 - 25 leaves 15.
    QTimer timer;
    timer.setInterval(25);
    timer.start();
    QTimer::checkAllTimers(40);
    EXPECT_EQ(timer.elapsed, 15);
}

TEST_F(TimerTest, TimersFireInConstructionOrderAndTellTheirOwnerApart) {
    Recorder owner;
    QTimer first(&owner);
    QTimer second(&owner);
    QTimer third(&owner);
    // The timers are set up and started in another order than they were built in, to show that
    // neither step affects the firing order. They share an owner, which can tell them apart by the
    // timer passed to its event.
    for (QTimer* timer : {&third, &first, &second}) {
        timer->setInterval(10);
        timer->setTarget(&owner);
        timer->start();
    }
    QTimer::checkAllTimers(10);
    EXPECT_EQ(owner.timerEvents, (std::vector<QObject*>{&first, &second, &third}));
}

TEST_F(TimerTest, RepeatingTimerUnlinksItselfOnDestruction) {
    QTimer before;
    // The middle timer lives on the heap so that it can die before its neighbours, whose entries
    // must both survive.
    auto middle = std::make_unique<QTimer>();
    QTimer after;
    middle.reset();
    EXPECT_EQ(QTimer::sm_timerList, (std::list<QTimer*>{&before, &after}));
}

TEST_F(TimerTest, SingleShotTimerDestructorLeavesTheListAlone) {
    // The core unlinks a single-shot timer before destroying it; the destructor must not look
    // for it again.
    delete new QTimer(nullptr, true);
    EXPECT_EQ(QTimer::sm_timerList.size(), 1u);
    // The entry left behind points to a deleted timer. It has to go before the fixture's clean-up,
    // which calls isSingleShot() on the listed timers.
    QTimer::sm_timerList.clear();
}

TEST_F(TimerTest, SingleShotSetsItsTimerUp) {
    Recorder owner;
    QTimer::singleShot(1000, &owner, 42);
    // This must stop the test on failure, since front() on an empty list is undefined. The timer
    // is never fired here; the fixture's clean-up deletes it.
    ASSERT_EQ(QTimer::sm_timerList.size(), 1u);
    QTimer* timer = QTimer::sm_timerList.front();
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval, 1000);
    EXPECT_EQ(timer->target, &owner);
    EXPECT_EQ(timer->elapsed, 0);
    // The target is also the parent, so the timer is registered.
    EXPECT_TRUE(contains(QObject::sm_objectList, timer));
}

TEST_F(TimerTest, SingleShotMadeDuringAPassRunsInThatPassAndIsDiscardedAfterFiring) {
    Recorder owner;
    QTimer cycle(&owner);
    cycle.setInterval(400);
    cycle.setTarget(&owner);
    cycle.start();
    QTimer* shot = nullptr;
    owner.onTimer = [&](QObject* timer) {
        // Only the cycle's first event creates the shot. New timers go to the end of the list, so
        // back() finds it.
        if (timer == &cycle && shot == nullptr) {
            QTimer::singleShot(1000, &owner, 0);
            shot = QTimer::sm_timerList.back();
        }
    };

    QTimer::checkAllTimers(400);  // cycle fires and makes the shot; the shot gets 400 at once
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->elapsed, 400);
    // 400 + 599 is 999, one short of the interval, so the shot must still be waiting.
    QTimer::checkAllTimers(599);
    EXPECT_EQ(shot->elapsed, 999);
    EXPECT_TRUE(contains(QTimer::sm_timerList, shot));

    QTimer::checkAllTimers(1);
    // The cycle's own events are in the same log, so the shot's are counted by address. After
    // firing, the pointer serves only for comparing, because the timer itself has been discarded.
    const auto shotEvents = std::count(owner.timerEvents.begin(), owner.timerEvents.end(), shot);
    EXPECT_EQ(shotEvents, 1);
    EXPECT_FALSE(contains(QTimer::sm_timerList, shot));
    EXPECT_FALSE(contains(QObject::sm_objectList, shot));
    EXPECT_EQ(QTimer::sm_timerList, (std::list<QTimer*>{&cycle}));

    // Later passes reach only the repeating timer.
    owner.timerEvents.clear();
    // The cycle stands at 200 here: 599 ms fired it and left 199, then 1 was added. Another 1000
    // make 1200; one firing leaves 800, which is two whole periods and is dropped, so a single
    // event results.
    QTimer::checkAllTimers(1000);
    EXPECT_EQ(owner.timerEvents, (std::vector<QObject*>{&cycle}));
}

TEST_F(TimerTest, SingleShotMadeDuringAPassCanFireInThatSamePass) {
    Recorder owner;
    QTimer cycle(&owner);
    cycle.setInterval(16);
    cycle.setTarget(&owner);
    cycle.start();
    owner.onTimer = [&](QObject* timer) {
        // The check is essential: if the shot's own event also made a shot, each new one would
        // fire within the same pass and the pass would not end.
        if (timer == &cycle) {
            QTimer::singleShot(10, &owner, 0);
        }
    };
    QTimer::checkAllTimers(16);
    // The shot is added behind the cycle, is reached with the same 16 ms and passes its interval
    // of 10 at once.
    ASSERT_EQ(owner.timerEvents.size(), 2u);
    EXPECT_EQ(owner.timerEvents[0], &cycle);
    EXPECT_NE(owner.timerEvents[1], &cycle);
    EXPECT_EQ(QTimer::sm_timerList, (std::list<QTimer*>{&cycle}));
}

TEST_F(TimerTest, FiredSingleShotStaysListedUntilThePassEnds) {
    Recorder owner;
    QTimer::singleShot(10, &owner, 0);
    QTimer* shot = QTimer::sm_timerList.front();
    // Built after the shot, this timer is served after it in the pass. Its event is thus the
    // moment to look whether the shot, already fired, is still listed.
    QTimer later(&owner);
    later.setInterval(10);
    later.setTarget(&owner);
    later.start();
    bool listedDuringPass = false;
    owner.onTimer = [&](QObject* timer) {
        if (timer == &later) {
            listedDuringPass = contains(QTimer::sm_timerList, shot);
        }
    };
    QTimer::checkAllTimers(10);
    EXPECT_TRUE(listedDuringPass);
    EXPECT_EQ(QTimer::sm_timerList, (std::list<QTimer*>{&later}));
}

TEST_F(TimerTest, SingleShotWithoutTargetIsNotRegisteredButStillDiscarded) {
    // A null target also means no parent, hence no registry entry. The pass must still remove the
    // timer from the list although its firing reaches nobody.
    QTimer::singleShot(5, nullptr, 0);
    EXPECT_TRUE(QObject::sm_objectList.empty());
    QTimer::checkAllTimers(5);
    EXPECT_TRUE(QTimer::sm_timerList.empty());
}

}  // namespace
