// Game events for tools that watch a run (the headless program's trace, tests, bug reports). With
// no sink installed an event costs one test of a pointer; game code never depends on a sink.
#pragma once

#include <cstddef>
#include <initializer_list>

struct TraceField {
    enum Kind { Number, Text, Numbers, Decimal, Json };
    const char* key = "";
    Kind kind = Number;
    long long number = 0;
    double decimal = 0.0;          // Decimal
    const char* text = nullptr;    // Text, or Json: a whole JSON value the game composed
    const int* numbers = nullptr;  // Numbers
    size_t count = 0;              // Numbers
};

inline TraceField traceNumber(const char* key, long long value) {
    TraceField f;
    f.key = key;
    f.number = value;
    return f;
}
inline TraceField traceDecimal(const char* key, double value) {
    TraceField f;
    f.key = key;
    f.kind = TraceField::Decimal;
    f.decimal = value;
    return f;
}
inline TraceField traceText(const char* key, const char* text) {
    TraceField f;
    f.key = key;
    f.kind = TraceField::Text;
    f.text = text;
    return f;
}
inline TraceField traceJson(const char* key, const char* json) {
    TraceField f;
    f.key = key;
    f.kind = TraceField::Json;
    f.text = json;
    return f;
}
inline TraceField traceNumbers(const char* key, const int* values, size_t count) {
    TraceField f;
    f.key = key;
    f.kind = TraceField::Numbers;
    f.numbers = values;
    f.count = count;
    return f;
}

using TraceSink = void (*)(const char* event, const TraceField* fields, size_t count);

// Installs the sink that receives every event (null removes it).
void setTraceSink(TraceSink sink);
bool isTracing();
// Hands one event to the sink, if any.
void traceEvent(const char* event, std::initializer_list<TraceField> fields = {});
