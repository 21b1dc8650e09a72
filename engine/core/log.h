// Log output with a priority and a tag, the way Android's log takes it. On Android it goes to the
// system log; elsewhere to standard error as "P/tag: text". Tests can capture it.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

void logWrite(LogPriority priority, const char* tag, const char* text);
void logPrintf(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Lines below this priority are dropped (default Info).
void setLogThreshold(LogPriority lowest);
LogPriority logThreshold();
// Replaces the output (null restores the default); returns the previous sink.
using LogSink = std::function<void(LogPriority, const std::string& tag, const std::string& text)>;
LogSink setLogSink(LogSink sink);

}  // namespace engine
