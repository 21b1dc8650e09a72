// The game's trace as the programs write it (the headless program's --trace, the web page's
// ?trace): one JSON object a line, each carrying the frame being run, the event's name and its
// fields. It becomes the game's trace sink while it is open.
#pragma once

#include <string>

#include "game/core/trace.h"

namespace trace_writer {

// Opens path ("-" for standard output) and installs the sink; false (with a message) when the file
// cannot be opened.
bool open(const std::string& path);
// Removes the sink and closes the file; false (with a message) when the trace is not whole on
// disk: a write, the last flush or the close failed.
bool close();
// The frame number written with every following event.
void setFrame(long long frame);
// Writes one event (also used by the program for its own events).
void write(const char* event, const TraceField* fields, size_t count);
// Appends text to out as a JSON string literal, quotes included.
void appendJsonString(std::string* out, const char* text);
// Appends value as a JSON number with four significant digits (null when not finite).
void appendJsonNumber(std::string* out, double value);

}  // namespace trace_writer
