// A fixture for the object core: every test starts and ends with an empty registry, signal map and
// timer list, and a recorder object that logs the timer events and slots it receives.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "game/core/qobject.h"
#include "game/core/qtimer.h"

// Logs every timerEvent (the timer's address) and executeSlot (the slot number) it receives, and
// runs an optional action inside timerEvent.
class Recorder : public QObject {
  public:
    explicit Recorder(QObject* parent = nullptr) : QObject(parent) {}
    void timerEvent(QObject* timer) override {
        timerEvents.push_back(timer);
        if (onTimer) {
            onTimer(timer);
        }
    }
    void executeSlot(int slot) override { slots.push_back(slot); }

    std::vector<QObject*> timerEvents;
    std::vector<int> slots;
    std::function<void(QObject*)> onTimer;
};

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    template <class T>
    static bool contains(const std::list<T*>& list, const QObject* object) {
        return std::find(list.begin(), list.end(), object) != list.end();
    }

  private:
    // Single-shot timers still waiting in the list belong to the core; a test that leaves one
    // behind gets it discarded here.
    static void reset() {
        std::vector<QTimer*> pending;
        for (QTimer* timer : QTimer::sm_timerList) {
            if (timer->isSingleShot()) {
                pending.push_back(timer);
            }
        }
        for (QTimer* timer : pending) {
            QTimer::sm_timerList.remove(timer);
            delete timer;
        }
        QObject::removeAllObjects();
    }
};
