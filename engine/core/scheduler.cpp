// The frame scheduler: per-owner interval callbacks with their own accumulated time. Changes made
// from inside a callback are deferred to the end of the frame so no callback is moved or destroyed
// while it runs.
#include "engine/core/scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Marks each match, not just the first: an owner scheduled twice during one frame has two records
// in added_, the earlier already marked.
template <class Entries>
void markRemoved(Entries& entries, const void* owner) {
    for (auto& e : entries) {
        if (e.owner == owner) {
            e.removed = true;
        }
    }
}

template <class Entries>
bool contains(const Entries& entries, const void* owner) {
    // Marked entries count as absent, so an owner unscheduled inside a callback reads as
    // unscheduled at once, though its record stays until advance() sweeps it.
    return std::any_of(entries.begin(), entries.end(),
                       [owner](const auto& e) { return e.owner == owner && !e.removed; });
}

}  // namespace

void Scheduler::schedule(const void* owner, float intervalSeconds, Callback callback) {
    Entry entry{owner, intervalSeconds, 0.0f, std::move(callback), false};
    if (advancing_) {
        markRemoved(entries_, owner);
        markRemoved(added_, owner);
        added_.push_back(std::move(entry));
        return;
    }
    // Replacing in place keeps the owner's position in the calling order; its elapsed time
    // restarts at 0.
    for (auto& e : entries_) {
        if (e.owner == owner) {
            e = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

void Scheduler::unschedule(const void* owner) {
    if (advancing_) {
        markRemoved(entries_, owner);
        markRemoved(added_, owner);
        return;
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [owner](const Entry& e) { return e.owner == owner; }),
                   entries_.end());
}

bool Scheduler::isScheduled(const void* owner) const {
    return contains(entries_, owner) || contains(added_, owner);
}

void Scheduler::advance(float dt) {
    advancing_ = true;
    for (auto& e : entries_) {
        if (e.removed) {
            continue;
        }
        e.elapsed += dt;
        if (e.elapsed >= e.interval) {
            // The time is reset before the call and no remainder is carried: with interval 0.5 and
            // dt 0.2 the callback runs on the third frame with about 0.6, and counting restarts at
            // 0, not 0.1.
            const float elapsed = e.elapsed;
            e.elapsed = 0.0f;
            e.callback(elapsed);
        }
    }
    // From here no callback is running, so entries_ may shrink, grow and reallocate.
    advancing_ = false;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
        entries_.end());
    for (auto& e : added_) {
        if (!e.removed) {
            entries_.push_back(std::move(e));
        }
    }
    added_.clear();
}

}  // namespace engine
