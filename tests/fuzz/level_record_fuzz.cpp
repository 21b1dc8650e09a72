// libFuzzer harness for the level record (the per-level best stars and scores under its own store
// key): any bytes as the stored text. Reading must keep every value in range, and what it kept,
// written and read again, must come back the same, with nothing wrong in the text it wrote.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/profile/level_progress.h"
#include "tests/fuzz/require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelProgress progress;
    progress.read(text);
    for (int level = 1; level <= LevelProgress::kLevels; ++level) {
        require(progress.stars(level) >= 0 && progress.stars(level) <= LevelProgress::kMaxStars);
        require(progress.best(level) >= 0 && progress.best(level) <= LevelProgress::kMaxScore);
    }
    require(progress.highestWon() >= 0 && progress.highestWon() <= LevelProgress::kLevels);
    LevelProgress again;
    require(again.read(progress.text()).empty());
    require(again == progress);
    return 0;
}
