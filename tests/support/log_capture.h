// Captures the engine's log lines for the length of a test and then restores the previous output
// and threshold. Header-only so that every engine test program can use it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace testing_support {

struct LoggedLine {
    engine::LogPriority priority;
    std::string tag;
    std::string text;
};

class LogCapture {
  public:
    explicit LogCapture(engine::LogPriority threshold = engine::LogPriority::Verbose)
        : previousThreshold_(engine::logThreshold()) {
        engine::setLogThreshold(threshold);
        previousSink_ = engine::setLogSink(
            [this](engine::LogPriority p, const std::string& tag, const std::string& text) {
                lines_.push_back({p, tag, text});
            });
    }
    ~LogCapture() {
        engine::setLogSink(std::move(previousSink_));
        engine::setLogThreshold(previousThreshold_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LoggedLine>& lines() const { return lines_; }
    // How many captured lines contain the fragment.
    size_t countContaining(const std::string& fragment) const {
        size_t n = 0;
        for (const auto& line : lines_) {
            n += line.text.find(fragment) != std::string::npos;
        }
        return n;
    }
    void clear() { lines_.clear(); }

  private:
    engine::LogPriority previousThreshold_;
    engine::LogSink previousSink_;
    std::vector<LoggedLine> lines_;
};

}  // namespace testing_support
