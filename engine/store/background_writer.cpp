// The writer thread: it sleeps until a text is queued, writes the newest one outside the lock and
// wakes whoever waits for the queue to drain.
#include "engine/store/background_writer.h"

#include <utility>

namespace engine {

BackgroundWriter::BackgroundWriter(std::function<bool(const std::string&)> write)
    : write_(std::move(write)) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void BackgroundWriter::submit(std::string text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A thread that cannot start throws before anything is queued that nobody would write.
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
        }
        pending_ = std::move(text);
        hasPending_ = true;
    }
    changed_.notify_all();
}

bool BackgroundWriter::waitUntilWritten() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !hasPending_ && !writing_; });
    return !lastFailed_;
}

bool BackgroundWriter::lastWriteFailed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastFailed_;
}

void BackgroundWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return hasPending_ || stopping_; });
        // Stopping still writes what is queued: nothing saved before the end is lost.
        if (!hasPending_) {
            return;
        }
        std::string text = std::move(pending_);
        pending_.clear();
        hasPending_ = false;
        writing_ = true;
        lock.unlock();
        const bool written = write_(text);
        lock.lock();
        writing_ = false;
        lastFailed_ = !written;
        changed_.notify_all();
    }
}

}  // namespace engine
