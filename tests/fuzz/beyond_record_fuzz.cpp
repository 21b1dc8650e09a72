// libFuzzer harness for the record of the levels after the pack (their best stars and scores
// under their own store key): any bytes as the stored text. Reading must keep every value in
// range and the next level open after the highest won, and what it kept, written and read again,
// must come back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/profile/beyond_progress.h"
#include "tests/fuzz/require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    BeyondProgress progress;
    progress.read(text);
    const int highest = progress.highestWon();
    require(highest >= BeyondProgress::kFirstLevel - 1 && highest <= BeyondProgress::kLastLevel);
    for (int level = BeyondProgress::kFirstLevel; level <= highest + 1; ++level) {
        require(progress.stars(level) >= 0 && progress.stars(level) <= StarList::kMaxStars);
        require(progress.best(level) >= 0 && progress.best(level) <= StarList::kMaxScore);
    }
    require(progress.unlocked(progress.nextLevel()));
    BeyondProgress again;
    require(again.read(progress.text()).empty());
    require(again == progress);
    return 0;
}
