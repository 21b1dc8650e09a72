// Profile texts for the start of a run.
#include "apps/headless/start_profile.h"

#include <algorithm>

#include "game/profile/profile_text.h"

namespace {

// A fresh profile's fields (sound, music, level, score, longest chain, best level) with the
// level and the best level to be set.
constexpr int kFreshProfile[kProfileFieldCount] = {1, 1, 0, 0, 3, 0};
constexpr int kLevelField = 2;
constexpr int kBestLevelField = 5;

}  // namespace

std::string profileAt(int level) {
    int values[kProfileFieldCount];
    std::copy(kFreshProfile, kFreshProfile + kProfileFieldCount, values);
    values[kLevelField] = level;
    values[kBestLevelField] = level;
    char text[kProfileTextSize];
    writeProfileFields(values, text);
    return text;
}
