// Log output: a threshold, a replaceable sink, and the default destination (the Android system log
// on Android, standard error elsewhere). Formatting grows its buffer so long texts arrive whole.
#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

namespace {

// Filters log lines by priority and hands the rest to a replaceable sink or, when none is set, to
// the platform's default output. One shared state holds the threshold and the sink, and its mutex
// guards both. Formatted lines are built first and then take the same path as plain ones through
// logWrite, which checks the threshold again.
struct LogState {
    std::mutex mutex;
    LogPriority threshold = LogPriority::Info;
    LogSink sink;
};

LogState& state() {
    // Built on first use, so code that logs while other statics are being initialised finds it
    // ready.
    static LogState s;
    return s;
}

#ifndef __ANDROID__
char priorityLetter(LogPriority p) {
    switch (p) {
        case LogPriority::Verbose:
            return 'V';
        case LogPriority::Debug:
            return 'D';
        case LogPriority::Info:
            return 'I';
        case LogPriority::Warn:
            return 'W';
        case LogPriority::Error:
            return 'E';
    }
    return '?';
}
#endif

void writeDefault(LogPriority priority, const char* tag, const char* text) {
#ifdef __ANDROID__
    // The enum's values 2 to 6 are Android's own priority numbers, so the cast needs no table;
    // renumbering the enum would break it.
    __android_log_write(static_cast<int>(priority), tag, text);
#else
    std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tag, text);
#endif
}

// Lets logPrintf skip the formatting work for lines that would be dropped.
bool enabled(LogPriority priority) {
    std::lock_guard<std::mutex> lock(state().mutex);
    return priority >= state().threshold;
}

}  // namespace

void logWrite(LogPriority priority, const char* tag, const char* text) {
    // The sink takes std::string parameters, which must not be built from a null pointer.
    tag = tag ? tag : "";
    text = text ? text : "";
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        if (priority < state().threshold) {
            return;
        }
        // Calls a copy, so setLogSink may replace the stored sink while this line is still being
        // written.
        sink = state().sink;
    }
    // The sink runs outside the lock so that it may log itself.
    if (sink) {
        sink(priority, tag, text);
    } else {
        writeDefault(priority, tag, text);
    }
}

void logPrintf(LogPriority priority, const char* tag, const char* format, ...) {
    if (!enabled(priority) || format == nullptr) {
        return;
    }
    char small[512];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy, and each return below
    // must end that copy.
    va_copy(again, args);
    const int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    // A negative result means formatting failed; the raw format string is logged instead.
    if (needed < 0) {
        va_end(again);
        logWrite(priority, tag, format);
        return;
    }
    // The result leaves out the terminating null: 511 characters fit in the 512 bytes, 512 need
    // the large buffer.
    if (static_cast<size_t>(needed) < sizeof small) {
        va_end(again);
        logWrite(priority, tag, small);
        return;
    }
    std::string large(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(large.data(), large.size(), format, again);
    va_end(again);
    logWrite(priority, tag, large.c_str());
}

void setLogThreshold(LogPriority lowest) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().threshold = lowest;
}

LogPriority logThreshold() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().threshold;
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(state().mutex);
    // After the swap the parameter holds the previous sink, which goes back to the caller.
    std::swap(state().sink, sink);
    return sink;
}

}  // namespace engine
