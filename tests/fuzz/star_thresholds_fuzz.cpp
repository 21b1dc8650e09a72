// libFuzzer harness for the star thresholds shipped with the level pack: any bytes as the file.
// Every threshold kept lies in range with TWO at most THREE, and the stars of any win are 1 to 3.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/profile/star_thresholds.h"
#include "tests/fuzz/require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    StarThresholds thresholds;
    thresholds.read(text);
    int given = 0;
    for (int level = 1; level <= LevelProgress::kLevels; ++level) {
        const StarThresholds::Level& t = thresholds.level(level);
        if (t.two == 0) {
            require(t.three == 0);
        } else {
            ++given;
            require(t.two >= 1 && t.two <= t.three && t.three <= LevelProgress::kMaxScore);
        }
        for (int score : {0, t.two, t.three, INT_MAX}) {
            const int stars = thresholds.starsForWin(level, score);
            require(stars >= 1 && stars <= LevelProgress::kMaxStars);
        }
    }
    require(given == thresholds.levelsGiven());
    return 0;
}
