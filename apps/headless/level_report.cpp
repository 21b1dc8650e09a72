// The JSON form of a level's line.
#include "apps/headless/level_report.h"

#include <cstdio>

#include "game/profile/game_profile.h"

namespace {

// The line is written while the win's dialog shows, so the game's latest win is this one.
int starsOfWin(const LevelReport& report) {
    if (!report.won || gameProfile == nullptr) {
        return 0;
    }
    const GameProfile::Win& win = gameProfile->latestWin();
    return win.level == report.level ? win.stars : 0;
}

}  // namespace

std::string formatReport(const LevelReport& report) {
    char line[176];
    std::snprintf(line, sizeof line,
                  "{\"level\":%d,\"won\":%s,\"seconds\":%d,\"score\":%d,\"chains\":%d,"
                  "\"longest\":%d,\"tools\":%d,\"stars\":%d}",
                  report.level, report.won ? "true" : "false", report.seconds, report.score,
                  report.chains, report.longest, report.tools, starsOfWin(report));
    return line;
}
