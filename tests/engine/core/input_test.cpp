// Touch claiming and priority order, key delivery, and listeners changed during a dispatch.
#include "engine/core/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::InputDispatcher;
using engine::KeyCode;
using engine::KeyListener;
using engine::Touch;
using engine::TouchListener;
using engine::TouchPhase;

// A dispatcher whose listeners write what they receive into one shared journal.
class InputFixture : public ::testing::Test {
  protected:
    // A listener named name that claims touches when claims is set.
    InputDispatcher::ListenerId addRecorder(const std::string& name, int priority, bool claims) {
        // The callbacks are set one by one, and the return value of began alone decides whether
        // this listener claims the touch.
        TouchListener l;
        l.priority = priority;
        // name and claims are captured by value because the dispatcher calls this after
        // addRecorder has returned, when references to the parameters would dangle.
        l.began = [this, name, claims](const Touch& t) {
            journal.push_back(name + " began " + std::to_string(t.id));
            return claims;
        };
        // Only x is recorded, cut to a whole number, so the move to {2, 2} made by gesture() reads
        // "moved 2".
        l.moved = [this, name](const Touch& t) {
            journal.push_back(name + " moved " + std::to_string(static_cast<int>(t.location.x)));
        };
        l.ended = [this, name](const Touch&) { journal.push_back(name + " ended"); };
        l.cancelled = [this, name](const Touch&) { journal.push_back(name + " cancelled"); };
        return input.addTouchListener(l);
    }

    // One complete touch under a single id. Each phase has its own position, so a journal entry
    // shows which event it came from.
    void gesture(int id = 0) {
        input.touch(TouchPhase::Began, id, {1, 1});
        input.touch(TouchPhase::Moved, id, {2, 2});
        input.touch(TouchPhase::Ended, id, {3, 3});
    }

    using Journal = std::vector<std::string>;
    InputDispatcher input;
    Journal journal;
};

TEST_F(InputFixture, BeganIsOfferedLowerPriorityFirstTiesInRegistrationOrder) {
    addRecorder("p2", 2, false);
    addRecorder("p1a", 1, false);
    addRecorder("p1b", 1, false);
    addRecorder("p0", 0, false);
    addRecorder("p1c", 1, false);
    // Nobody claims, so the offer runs through all five listeners. A claim would cut the journal
    // short and hide the order of the rest.
    input.touch(TouchPhase::Began, 0, {0, 0});
    EXPECT_EQ(journal,
              (Journal{"p0 began 0", "p1a began 0", "p1b began 0", "p1c began 0", "p2 began 0"}));
}

TEST_F(InputFixture, FirstClaimerAloneGetsTheMovesAndTheEnd) {
    addRecorder("low", 0, false);
    addRecorder("claimer", 1, true);
    // This one would claim too, but the offer stops at "claimer" (1 comes before 2), so it leaves
    // no trace in the journal.
    addRecorder("late", 2, true);
    gesture();
    EXPECT_EQ(journal,
              (Journal{"low began 0", "claimer began 0", "claimer moved 2", "claimer ended"}));
    EXPECT_FALSE(input.touchActive());
}

TEST_F(InputFixture, UnclaimedTouchSendsNoMovesOrEnd) {
    addRecorder("a", 0, false);
    addRecorder("b", 1, false);
    // Both began callbacks return false, so the move and the end that follow have no claimer to go
    // to and are dropped.
    gesture();
    EXPECT_EQ(journal, (Journal{"a began 0", "b began 0"}));
}

TEST_F(InputFixture, OneTouchAtATime) {
    addRecorder("l", 0, true);
    input.touch(TouchPhase::Began, 1, {1, 1});
    ASSERT_TRUE(input.touchActive());
    input.touch(TouchPhase::Began, 2, {5, 5});  // a second finger: ignored
    // These carry the id of the ignored finger. If ids were not compared, the journal would show
    // "moved 5", and the end would release finger 1 before its own move to 7.
    input.touch(TouchPhase::Moved, 2, {5, 5});
    input.touch(TouchPhase::Ended, 2, {5, 5});
    input.touch(TouchPhase::Moved, 1, {7, 7});
    input.touch(TouchPhase::Ended, 1, {7, 7});
    input.touch(TouchPhase::Began, 2, {9, 9});  // free again
    EXPECT_EQ(journal, (Journal{"l began 1", "l moved 7", "l ended", "l began 2"}));
}

TEST_F(InputFixture, CancelReachesTheClaimerAndFreesTheTouch) {
    addRecorder("l", 0, true);
    input.touch(TouchPhase::Began, 0, {1, 1});
    input.touch(TouchPhase::Cancelled, 0, {1, 1});
    EXPECT_FALSE(input.touchActive());
    // The cancel has already released the touch, so this move finds no claimer and the journal
    // stays at two entries.
    input.touch(TouchPhase::Moved, 0, {4, 4});
    EXPECT_EQ(journal, (Journal{"l began 0", "l cancelled"}));
}

TEST_F(InputFixture, ListenerWithoutCallbacksIsSkipped) {
    input.addTouchListener(TouchListener{});  // no began: cannot claim
    // This listener claims the touch but leaves moved and ended unset. The gesture has to pass
    // over the missing callbacks and still free the touch at its end.
    TouchListener beganOnly;
    beganOnly.began = [](const Touch&) { return true; };
    input.addTouchListener(beganOnly);
    // An empty journal shows that beganOnly took the touch before the offer got to priority 5.
    addRecorder("never", 5, true);
    gesture();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(input.touchActive());
}

TEST_F(InputFixture, ListenerRemovedDuringDispatchIsNotCalledAgain) {
    // The id is known only after the remover is registered. Capturing by reference lets the
    // callback read the value assigned later.
    InputDispatcher::ListenerId victim = 0;
    TouchListener remover;
    remover.began = [&](const Touch&) {
        journal.push_back("remover began");
        // The removal happens while the began offer is under way and before the victim's turn. The
        // victim would claim, so a stale call to it would add its began, moved and ended lines.
        input.removeListener(victim);
        return false;
    };
    input.addTouchListener(remover);
    victim = addRecorder("victim", 1, true);
    gesture();
    EXPECT_EQ(journal, (Journal{"remover began"}));
}

TEST_F(InputFixture, ClaimerRemovingItselfGetsNothingMore) {
    InputDispatcher::ListenerId self = 0;
    TouchListener l;
    l.began = [&](const Touch&) { return true; };
    l.moved = [&](const Touch&) {
        journal.push_back("moved");
        // The claimer leaves from inside its own callback. That also ends its claim: the end sent
        // by gesture() is not delivered to it.
        input.removeListener(self);
    };
    l.ended = [&](const Touch&) { journal.push_back("ended"); };
    self = input.addTouchListener(l);
    gesture();
    // A second touch shows that the listener is gone for new offers as well and that no touch is
    // left active.
    input.touch(TouchPhase::Began, 0, {0, 0});
    EXPECT_EQ(journal, (Journal{"moved"}));
    EXPECT_FALSE(input.touchActive());
}

TEST_F(InputFixture, ListenersAddedDuringDispatchJoinTheNextTouch) {
    TouchListener adder;
    adder.priority = 5;
    adder.began = [&](const Touch&) {
        // Enough to force the listener storage to grow while this callback runs.
        for (int i = 0; i < 32; ++i) {
            addRecorder("added" + std::to_string(i), 10 + i, false);
        }
        // Priority 0 sorts ahead of the running adder at 5, and this listener would claim. It
        // still must not be offered the touch that is being dispatched.
        addRecorder("front", 0, true);
        return false;
    };
    const auto adderId = input.addTouchListener(adder);
    input.touch(TouchPhase::Began, 0, {0, 0});
    EXPECT_TRUE(journal.empty());
    input.removeListener(adderId);
    // Now "front" is offered the touch first and claims it, so none of the 32 others, at
    // priorities 10 to 41, appears in the journal.
    gesture();
    EXPECT_EQ(journal, (Journal{"front began 0", "front moved 2", "front ended"}));
}

TEST_F(InputFixture, KeysReachEveryKeyListenerInPriorityOrder) {
    // Builds a listener without registering it, so the caller decides when it is added. Here the
    // later priority is added first, to show that priority outweighs registration order.
    auto keyRecorder = [this](const std::string& name, int priority) {
        KeyListener l;
        l.priority = priority;
        l.pressed = [this, name](KeyCode c) {
            journal.push_back(name + " pressed " + std::to_string(static_cast<int>(c)));
        };
        l.released = [this, name](KeyCode c) {
            journal.push_back(name + " released " + std::to_string(static_cast<int>(c)));
        };
        return l;
    };
    input.addKeyListener(keyRecorder("late", 3));
    input.addKeyListener(keyRecorder("early", 1));
    KeyListener releaseOnly;
    // Priority 2 places it between "early" and "late". With no pressed callback it is passed over
    // on a press and takes its turn on a release.
    releaseOnly.priority = 2;
    releaseOnly.released = [this](KeyCode) { journal.push_back("releaseOnly"); };
    const auto releaseOnlyId = input.addKeyListener(releaseOnly);
    addRecorder("touch", 0, true);  // touch listeners get no keys

    input.keyPressed(KeyCode::Back);
    input.keyReleased(KeyCode::Back);
    // Key listeners are removed through the same call as touch listeners. The Enter release
    // afterwards reaches only "early" and "late".
    input.removeListener(releaseOnlyId);
    input.keyReleased(KeyCode::Enter);
    // Keys are recorded by their numeric value, 6 for Back and 35 for Enter. Unlike a touch, a key
    // is not claimed, so it goes on to the later listeners.
    EXPECT_EQ(journal,
              (Journal{"early pressed 6", "late pressed 6", "early released 6", "releaseOnly",
                       "late released 6", "early released 35", "late released 35"}));
}

}  // namespace
