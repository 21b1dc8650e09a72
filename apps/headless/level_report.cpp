// The JSON form of a level's line.
#include "apps/headless/level_report.h"

#include <cstdio>

#include "game/profile/game_profile.h"

namespace {

// The line is written while the win's dialog shows, so the game's latest win is this one.
int starsOfWin(const LevelReport& report) {
    // Zero or more means the caller supplied the stars, as for a daily level; a loss still reports
    // 0, whatever was recorded.
    if (report.stars >= 0) {
        return report.won ? report.stars : 0;
    }
    if (!report.won || gameProfile == nullptr) {
        return 0;
    }
    const GameProfile::Win& win = gameProfile->latestWin();
    // The level must match because the latest win can belong to another one: for a won level 12, a
    // latest win of level 12 with 3 stars gives 3, but one of level 11 gives 0.
    return win.level == report.level ? win.stars : 0;
}

}  // namespace

std::string formatReport(const LevelReport& report) {
    char which[32];
    if (report.daily.empty()) {
        std::snprintf(which, sizeof which, "\"level\":%d", report.level);
    } else {
        std::snprintf(which, sizeof which, "\"daily\":\"%.10s\"", report.daily.c_str());
    }
    // Stays empty for a level of the pack, so the closing %s of the line adds nothing. The
    // precision in %.6s fits the longest grade, "medium".
    char generated[64] = "";
    if (!report.grade.empty()) {
        std::snprintf(generated, sizeof generated, ",\"grade\":\"%.6s\",\"proof_ms\":%d",
                      report.grade.c_str(), report.proofMs);
    }
    // With every number at its widest, 11 characters, the line comes to about 200 bytes, so it
    // fits; a new field has to keep within the rest, since snprintf would cut off the closing
    // brace.
    char line[256];
    std::snprintf(line, sizeof line,
                  "{%s,\"won\":%s,\"seconds\":%d,\"score\":%d,\"chains\":%d,"
                  "\"longest\":%d,\"tools\":%d,\"stars\":%d%s}",
                  which, report.won ? "true" : "false", report.seconds, report.score, report.chains,
                  report.longest, report.tools, starsOfWin(report), generated);
    return line;
}
