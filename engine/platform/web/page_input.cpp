// One touch from the page's fingers and mouse.
#include "engine/platform/web/page_input.h"

#include <cstring>

namespace engine {

KeyCode keyFromDom(const char* key) {
    struct Name {
        const char* dom;
        KeyCode code;
    };
    static const Name kNames[] = {{"Escape", KeyCode::Back},
                                  {"Backspace", KeyCode::Back},
                                  {"Enter", KeyCode::Enter},
                                  {" ", KeyCode::Space}};
    // The match is exact and case-sensitive, so "enter" gives Other; key must not be null, as
    // strcmp reads it.
    for (const Name& name : kNames) {
        if (std::strcmp(key, name.dom) == 0) {
            return name.code;
        }
    }
    return KeyCode::Other;
}

void PageInput::deliver(TouchPhase phase, Vec2 css) {
    // Kept in CSS pixels, before the mapping, so releaseTouch() can pass it back through here and
    // have it mapped by the view of that moment.
    last_ = css;
    const View* view = engine_.view();
    engine_.input().touch(phase, 0, view ? view->windowToDesign(css) : css);
}

void PageInput::touchStarted(long id, Vec2 css) {
    // With finger 7 held, finger 9 is dropped here, and its moves stay ignored even after 7 lifts,
    // until it starts anew. A held mouse button blocks fingers too.
    if (source_ != Source::None) {
        return;
    }
    source_ = Source::Finger;
    finger_ = id;
    deliver(TouchPhase::Began, css);
}

void PageInput::touchMoved(long id, Vec2 css) {
    if (source_ == Source::Finger && id == finger_) {
        deliver(TouchPhase::Moved, css);
    }
}

void PageInput::touchEnded(long id, Vec2 css, bool cancelled) {
    if (source_ == Source::Finger && id == finger_) {
        // Cleared before delivering, so touching() is already false during the call; finger_ goes
        // stale, which the source_ test covers.
        source_ = Source::None;
        deliver(cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, css);
    }
}

void PageInput::mousePressed(Vec2 css) {
    if (source_ == Source::None) {
        source_ = Source::Mouse;
        deliver(TouchPhase::Began, css);
    }
}

void PageInput::mouseMoved(Vec2 css) {
    // Moves with no accepted press are dropped.
    if (source_ == Source::Mouse) {
        deliver(TouchPhase::Moved, css);
    }
}

void PageInput::mouseReleased(Vec2 css) {
    if (source_ == Source::Mouse) {
        source_ = Source::None;
        deliver(TouchPhase::Ended, css);
    }
}

void PageInput::releaseTouch() {
    if (source_ != Source::None) {
        // A late touchEnded() or mouseReleased() then finds None and sends no second end.
        source_ = Source::None;
        deliver(TouchPhase::Ended, last_);
    }
}

}  // namespace engine
