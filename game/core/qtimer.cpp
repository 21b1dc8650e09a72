// The frame-driven timer list and its per-frame pass.
#include "game/core/qtimer.h"

#include <cstdint>

std::list<QTimer*> QTimer::sm_timerList;
std::list<QTimer*> QTimer::sm_removalList;

QTimer::QTimer(QObject* parent, bool singleShot) : QObject(parent), singleShotFlag(singleShot) {
    sm_timerList.push_back(this);
}

QTimer::~QTimer() {
    if (!singleShotFlag) {
        sm_timerList.remove(this);
    }
}

bool QTimer::checkTime(int ms) {
    if (!active) {
        return false;
    }
    // Summed wide so that a timer left running with the default interval cannot overflow; every
    // stored value still fits an int because it ends below the interval.
    int64_t sum = int64_t{elapsed} + ms;
    if (sum < interval) {
        elapsed = static_cast<int>(sum);
        return false;
    }
    sum -= interval;
    elapsed = sum >= interval ? 0 : static_cast<int>(sum);
    if (target != nullptr) {
        target->timerEvent(this);
    }
    return true;
}

void QTimer::checkAllTimers(int ms) {
    if (sm_timerList.empty()) {
        return;
    }
    // end() is read on every step, so timers appended by a timerEvent are reached in this walk.
    for (auto it = sm_timerList.begin(); it != sm_timerList.end(); ++it) {
        QTimer* timer = *it;
        if (timer->checkTime(ms) && timer->singleShotFlag) {
            sm_removalList.push_back(timer);
        }
    }
    if (sm_removalList.empty()) {
        return;
    }
    for (QTimer* timer : sm_removalList) {
        QObject::removeObject(timer);
        sm_timerList.remove(timer);
        delete timer;
    }
    sm_removalList.clear();
}

void QTimer::singleShot(int ms, QObject* target, int) {
    auto* timer = new QTimer(target, true);
    timer->setTarget(target);
    timer->setInterval(ms);
    timer->start();
}
