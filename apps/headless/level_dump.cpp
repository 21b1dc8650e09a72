// Making a generated level and writing its scene text.
#include "apps/headless/level_dump.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "game/levels/generated_level.h"

int dumpGeneratedLevel(const GeneratedLevelName& name, const std::string& path) {
    const std::string shown = name.daily ? "the daily level of " + formatDay(name.day)
                                         : "level " + std::to_string(name.level);
    const std::optional<levels::GeneratedLevel> level =
        name.daily ? levels::dailyLevel(name.day) : levels::beyondLevel(name.level);
    // The level is made before the file is opened, so a failure here leaves a file already at that
    // path untouched; opening it below empties it.
    if (!level) {
        std::fprintf(stderr, "tandrelle-headless: %s cannot be made\n", shown.c_str());
        return kLevelNotDumped;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        std::fprintf(stderr, "tandrelle-headless: cannot write %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return kLevelNotDumped;
    }
    file << level->sceneText;
    file.close();
    // Text may wait in the stream's buffer until close(), so a full disk can show up only then.
    // Testing the stream after closing catches a failed write as well as a failed close.
    if (!file) {
        std::fprintf(stderr, "tandrelle-headless: cannot write %s to its end\n", path.c_str());
        return kLevelNotDumped;
    }
    return 0;
}
