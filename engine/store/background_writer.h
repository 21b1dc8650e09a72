// Writes the newest text of a file on a thread of its own, so that a save never waits for the
// disk on the caller's thread. Texts handed over while a write runs replace each other: only the
// newest one is written after it. Destruction and waitUntilWritten() wait for the last text.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class BackgroundWriter {
  public:
    // write puts one text on disk and returns whether it did; it runs on the writer's thread.
    explicit BackgroundWriter(std::function<bool(const std::string&)> write);
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues text in place of any text not yet being written; starts the thread on first use.
    void submit(std::string text);
    // Blocks until every submitted text is written; false when the last write failed.
    bool waitUntilWritten();
    // Whether the last finished write failed (and no text has been written since).
    bool lastWriteFailed() const;

  private:
    void run();

    std::function<bool(const std::string&)> write_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string pending_;
    bool hasPending_ = false;
    bool writing_ = false;
    bool lastFailed_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
