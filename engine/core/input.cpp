// Touch and key dispatch in listener priority order, with one claimed touch at a time. Listeners
// may be added or removed from inside their own callbacks.
#include "engine/core/input.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Ids grow with registration, so inserting after every entry of equal priority keeps ties in order
// of registration.
template <class E>
void insertInOrder(std::vector<E>& list, E entry) {
    // The list must already be sorted by priority. The search stops at the first entry with a
    // higher one: with priorities 0, 5, 5 a new 5 goes to the end and a new 0 to index 1.
    auto at = std::upper_bound(list.begin(), list.end(), entry, [](const E& a, const E& b) {
        return a.listener.priority < b.listener.priority;
    });
    list.insert(at, std::move(entry));
}

// Only sets a flag, so entries stay where they are for a loop that may be running over the list.
// An id that is not in the list changes nothing.
template <class E>
void markRemoved(std::vector<E>& list, int id) {
    for (auto& e : list) {
        if (e.id == id) {
            e.removed = true;
        }
    }
}

template <class E>
void settle(std::vector<E>& list, std::vector<E>& added) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const E& e) { return e.removed; }),
               list.end());
    // The waiting entries are in order of registration, so filing them one by one keeps ties
    // right. One removed while it still waited is never filed.
    for (auto& e : added) {
        if (!e.removed) {
            insertInOrder(list, std::move(e));
        }
    }
    added.clear();
}

}  // namespace

InputDispatcher::ListenerId InputDispatcher::addTouchListener(TouchListener listener) {
    // Touch and key listeners draw from one counter, so an id names a single listener and
    // removeListener can search all four lists without knowing its kind.
    const ListenerId id = nextId_++;
    TouchEntry entry{id, std::move(listener)};
    // A listener added from inside a callback misses the event being dispatched; it joins the list
    // when the outermost dispatch ends.
    if (dispatching_ > 0) {
        addedTouches_.push_back(std::move(entry));
    } else {
        insertInOrder(touches_, std::move(entry));
    }
    return id;
}

InputDispatcher::ListenerId InputDispatcher::addKeyListener(KeyListener listener) {
    const ListenerId id = nextId_++;
    KeyEntry entry{id, std::move(listener)};
    if (dispatching_ > 0) {
        addedKeys_.push_back(std::move(entry));
    } else {
        insertInOrder(keys_, std::move(entry));
    }
    return id;
}

void InputDispatcher::removeListener(ListenerId id) {
    // Frees the claim at once, without calling the listener's cancelled callback, so another touch
    // can be claimed from here on.
    if (id == claimedBy_) {
        claimedBy_ = 0;
    }
    markRemoved(touches_, id);
    markRemoved(keys_, id);
    markRemoved(addedTouches_, id);
    markRemoved(addedKeys_, id);
    if (dispatching_ == 0) {
        tidy();
    }
}

void InputDispatcher::endDispatch() {
    // A callback may start a dispatch of its own. The count then goes 1, 2, 1, 0, and only the
    // step to 0 may change the lists, since an outer loop is still walking them before that.
    if (--dispatching_ == 0) {
        tidy();
    }
}

void InputDispatcher::tidy() {
    settle(touches_, addedTouches_);
    settle(keys_, addedKeys_);
}

const TouchListener* InputDispatcher::claimant(int touchId) const {
    // Ids start at 1, so 0 stands for no claim. A touch id other than the claimed one gives null,
    // which makes touch() drop its moves and its end.
    if (claimedBy_ == 0 || touchId != claimedTouch_) {
        return nullptr;
    }
    for (const auto& e : touches_) {
        if (e.id == claimedBy_ && !e.removed) {
            return &e.listener;
        }
    }
    return nullptr;
}

void InputDispatcher::touch(TouchPhase phase, int touchId, Vec2 designLocation) {
    ++dispatching_;
    const Touch touch{touchId, designLocation};
    if (phase == TouchPhase::Began) {
        if (claimedBy_ == 0) {
            for (auto& e : touches_) {
                if (e.removed || !e.listener.began) {
                    continue;
                }
                // A listener that removed itself while answering cannot hold the touch.
                if (e.listener.began(touch) && !e.removed) {
                    claimedBy_ = e.id;
                    claimedTouch_ = touchId;
                    break;
                }
            }
        }
    } else if (const TouchListener* owner = claimant(touchId)) {
        if (phase == TouchPhase::Moved) {
            if (owner->moved) {
                owner->moved(touch);
            }
        } else {
            // Released before the callback, so the callback sees no touch in progress.
            claimedBy_ = 0;
            const auto& callback = phase == TouchPhase::Ended ? owner->ended : owner->cancelled;
            if (callback) {
                callback(touch);
            }
        }
    }
    endDispatch();
}

void InputDispatcher::keyPressed(KeyCode code) {
    dispatchKey(code, &KeyListener::pressed);
}

void InputDispatcher::keyReleased(KeyCode code) {
    dispatchKey(code, &KeyListener::released);
}

void InputDispatcher::dispatchKey(KeyCode code, KeyCallback which) {
    ++dispatching_;
    // Keys have no claim: each listener still registered when its turn comes gets the code, even
    // if an earlier callback removed others.
    for (auto& e : keys_) {
        const auto& callback = e.listener.*which;
        if (!e.removed && callback) {
            callback(code);
        }
    }
    endDispatch();
}

}  // namespace engine
