// Software timers driven by the frame clock. The host calls QTimer::checkAllTimers once per frame
// with the frame's whole milliseconds; every timer callback of the game runs inside that call. A
// timer fires at most once per pass and never catches up on missed periods.
#pragma once

#include <climits>
#include <list>

#include "game/core/qobject.h"

class QTimer : public QObject {
  public:
    // Appends the timer to sm_timerList; it starts inactive with elapsed 0 and interval INT_MAX.
    explicit QTimer(QObject* parent = nullptr, bool singleShot = false);
    // A repeating timer unlinks itself from sm_timerList; a single-shot one has already been
    // unlinked by the pass that fired it.
    ~QTimer() override;

    // start and stop keep the accumulated time: a restarted timer continues from it.
    void start() { active = true; }
    void stop() { active = false; }
    void setInterval(int ms) { interval = ms; }
    void setTarget(QObject* object) { target = object; }
    void setId(int value) { id = value; }
    bool isActive() const { return active; }
    bool isSingleShot() const { return singleShotFlag; }

    // Advances this timer by ms; on reaching the interval calls target's timerEvent. Returns
    // whether it fired.
    bool checkTime(int ms);
    // One pass over every timer in construction order (timers created meanwhile included), then
    // discards the single-shot timers that fired in it.
    static void checkAllTimers(int ms);
    // Starts a core-owned single-shot timer of ms with target as parent and target; the slot
    // number is not used: the target gets timerEvent with the timer like any other.
    static void singleShot(int ms, QObject* target, int slot);

    int interval = INT_MAX;
    bool active = false;
    int elapsed = 0;
    QObject* target = nullptr;
    // Named apart from the static singleShot(); the timer is discarded after firing once.
    bool singleShotFlag = false;
    int id = 0;

    static std::list<QTimer*> sm_timerList;

  private:
    // Single-shot timers that fired during the current pass; reused by every pass.
    static std::list<QTimer*> sm_removalList;
};
