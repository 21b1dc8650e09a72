// The scores a level's win needs for two and for three stars, shipped with the level pack as
// "default.stars": one line "LEVEL TWO THREE" per level, '#' starts a comment. A level without a
// line (or the whole file missing) has no thresholds: each win there earns one star.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/profile/level_progress.h"

namespace engine {
class AssetFiles;
}

class StarThresholds {
  public:
    static constexpr const char* kFileName = "default.stars";

    struct Level {
        int two = 0;  // 0: no thresholds
        int three = 0;
    };

    // Reads the text of the file over no thresholds. A line that is not three whole numbers, a
    // level outside the pack or already given, or thresholds outside 1..LevelProgress::kMaxScore
    // or with TWO above THREE, is left out; each is described in the returned list as
    // "line N: what is wrong".
    std::vector<std::string> read(const std::string& text);
    // Reads the pack's file from the asset files (the engine's, as the pack is read) over no
    // thresholds, and writes one log line when it is missing, one for each line left out, and one
    // naming how many levels have no thresholds.
    void load(const engine::AssetFiles& assets);

    const Level& level(int level) const;
    // 1 for a win, 2 with a score of at least the level's TWO, 3 with at least its THREE.
    int starsForWin(int level, int score) const;
    // The same for any level's thresholds (0: none).
    static int starsForWin(const Level& thresholds, int score);
    // Levels of the pack with thresholds.
    int levelsGiven() const;

  private:
    std::array<Level, LevelProgress::kLevels> levels_{};
};
