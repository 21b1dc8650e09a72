// JSON lines for the trace, flushed per event so a crash still leaves everything before it. The
// first write that fails ends the writing (what follows would only have holes) and is reported
// when the trace is closed.
#include "apps/trace/trace_writer.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace trace_writer {

namespace {

FILE* out = nullptr;
bool ownsFile = false;
std::string outPath;
// The errno of the first failed write, 0 while every write went through.
int writeError = 0;
long long currentFrame = 0;

// Adapter handed to setTraceSink, so the game's own events take the same path through write as
// those the program writes itself.
void sink(const char* event, const TraceField* fields, size_t count) {
    write(event, fields, count);
}

}  // namespace

// Appends to what result already holds, so a line can be built piece by piece. A null text becomes
// the empty literal "", which keeps the line valid JSON.
void appendJsonString(std::string* result, const char* text) {
    static const char kHex[] = "0123456789abcdef";
    result->push_back('"');
    for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not negative where char is
        // signed; they would pass the c < 0x20 test below and be escaped as control characters.
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c) {
            case '"':
                *result += "\\\"";
                break;
            case '\\':
                *result += "\\\\";
                break;
            case '\n':
                *result += "\\n";
                break;
            case '\r':
                *result += "\\r";
                break;
            case '\t':
                *result += "\\t";
                break;
            default:
                if (c < 0x20) {
                    *result += "\\u00";
                    result->push_back(kHex[c >> 4]);
                    result->push_back(kHex[c & 0xf]);
                } else {
                    result->push_back(static_cast<char>(c));
                }
        }
    }
    result->push_back('"');
}

void appendJsonNumber(std::string* result, double value) {
    // JSON has no infinities or NaN; four significant digits tell pitches a semitone apart.
    if (!std::isfinite(value)) {
        *result += "null";
        return;
    }
    char text[32];
    // 466.1638 becomes 466.2 and 1234567 becomes 1.235e+06, both valid JSON; the exponent form
    // keeps even the largest double well within the 32 bytes.
    std::snprintf(text, sizeof text, "%.4g", value);
    *result += text;
}

bool open(const std::string& path) {
    outPath = path == "-" ? "standard output" : path;
    writeError = 0;
    if (path == "-") {
        out = stdout;
        ownsFile = false;
    } else {
        out = std::fopen(path.c_str(), "w");
        ownsFile = true;
        if (out == nullptr) {
            std::fprintf(stderr, "tandrelle-headless: cannot write the trace to %s\n",
                         path.c_str());
            return false;
        }
    }
    // Installed only once out is usable; after a failed open the sink is left as it was and write
    // drops its events.
    setTraceSink(sink);
    return true;
}

bool close() {
    // The sink goes first, so no game event can reach the stream while it is being closed.
    setTraceSink(nullptr);
    if (out == nullptr) {
        return true;
    }
    // Standard output belongs to the process, so it is flushed but left open.
    const bool finished = ownsFile ? std::fclose(out) == 0 : std::fflush(out) == 0;
    // An earlier write error is kept, as it names the first cause.
    if (!finished && writeError == 0) {
        writeError = errno != 0 ? errno : EIO;
    }
    out = nullptr;
    if (writeError != 0) {
        std::fprintf(stderr, "tandrelle-headless: cannot write the trace to %s: %s\n",
                     outPath.c_str(), std::strerror(writeError));
        return false;
    }
    return true;
}

void setFrame(long long frame) {
    currentFrame = frame;
}

void write(const char* event, const TraceField* fields, size_t count) {
    // Events outside open and close are dropped silently, so callers need not check whether a
    // trace is running.
    if (out == nullptr || writeError != 0) {
        return;
    }
    std::string line = "{\"frame\":" + std::to_string(currentFrame) + ",\"event\":";
    appendJsonString(&line, event);
    for (size_t i = 0; i < count; ++i) {
        const TraceField& field = fields[i];
        line.push_back(',');
        appendJsonString(&line, field.key);
        line.push_back(':');
        switch (field.kind) {
            case TraceField::Number:
                line += std::to_string(field.number);
                break;
            case TraceField::Text:
                appendJsonString(&line, field.text);
                break;
            case TraceField::Decimal:
                appendJsonNumber(&line, field.decimal);
                break;
            case TraceField::Json:
                // Spliced in unquoted and unescaped: the caller must supply text that is already
                // valid JSON.
                line += field.text != nullptr ? field.text : "null";
                break;
            case TraceField::Numbers:
                line.push_back('[');
                // Numbers 3 and 5 give [3,5]; a count of zero gives [].
                for (size_t k = 0; k < field.count; ++k) {
                    line += (k > 0 ? "," : "") + std::to_string(field.numbers[k]);
                }
                line.push_back(']');
                break;
        }
    }
    line += "}\n";
    // The line goes out in one call and is flushed at once, since buffered output may fail only at
    // the flush.
    if (std::fputs(line.c_str(), out) < 0 || std::fflush(out) != 0) {
        writeError = errno != 0 ? errno : EIO;
    }
}

}  // namespace trace_writer
