// The one trace sink of the process.
#include "game/core/trace.h"

namespace {
TraceSink currentSink = nullptr;
}  // namespace

void setTraceSink(TraceSink sink) {
    currentSink = sink;
}

bool isTracing() {
    return currentSink != nullptr;
}

void traceEvent(const char* event, std::initializer_list<TraceField> fields) {
    if (currentSink != nullptr) {
        currentSink(event, fields.begin(), fields.size());
    }
}
