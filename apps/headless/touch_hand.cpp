// Queued touches and keys delivered one at a time.
#include "apps/headless/touch_hand.h"

#include "engine/platform/headless/headless_platform.h"

// Gestures are broken into single steps in the queue pending_, and each deliver call sends at most
// one, oldest first.
void TouchHand::tap(const QPoint& at) {
    pending_.push_back({false, engine::TouchPhase::Began, at});
    pending_.push_back({false, engine::TouchPhase::Ended, at});
}

void TouchHand::pressBack() {
    // Phase and point are fillers; deliver returns before reading them for a key.
    pending_.push_back({true, engine::TouchPhase::Ended, QPoint()});
}

void TouchHand::drag(const std::vector<QPoint>& path) {
    if (path.empty()) {
        return;
    }
    pending_.push_back({false, engine::TouchPhase::Began, path.front()});
    for (size_t i = 1; i < path.size(); ++i) {
        pending_.push_back({false, engine::TouchPhase::Moved, path[i]});
    }
    // The release repeats the last point: three points give four touches, and a single point acts
    // as a tap.
    pending_.push_back({false, engine::TouchPhase::Ended, path.back()});
}

void TouchHand::deliver(engine::HeadlessPlatform& platform, bool gameTookLast) {
    if (pending_.empty() || !gameTookLast) {
        return;
    }
    const Touch touch = pending_.front();
    pending_.pop_front();
    if (touch.backKey) {
        platform.key(engine::KeyCode::Back);
        return;
    }
    finger_.touch(platform, touch.phase, touch.at.x(), touch.at.y());
}
