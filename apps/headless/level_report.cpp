// The JSON form of a level's line.
#include "apps/headless/level_report.h"

#include <cstdio>

// Formats one level's result as a single JSON object with no newline; six eleven-character ints
// and "false" need 139 bytes with the terminator, within line's 160.
std::string formatReport(const LevelReport& report) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "{\"level\":%d,\"won\":%s,\"seconds\":%d,\"score\":%d,\"chains\":%d,"
                  "\"longest\":%d,\"tools\":%d}",
                  report.level, report.won ? "true" : "false", report.seconds, report.score,
                  report.chains, report.longest, report.tools);
    return line;
}
