// The player's record of the levels after the pack (from levels::kFirstBeyondLevel on): the best
// stars and score of each won level, and which ones are open. They open one after another: the
// first once the pack is finished, each next one with the win of the one before.
#pragma once

#include <string>

#include "game/profile/star_list.h"

class BeyondProgress {
  public:
    static constexpr int kFirstLevel = 51;
    static constexpr int kLastLevel = 9999;

    void recordWin(int level, int stars, int score) { levels_.recordWin(level, stars, score); }
    int stars(int level) const { return levels_.stars(level); }
    int best(int level) const { return levels_.best(level); }
    // The highest level won, kFirstLevel - 1 when none is.
    int highestWon() const { return levels_.highestWon(); }
    // The one after the highest won (at most kLastLevel).
    int nextLevel() const;
    // A level from kFirstLevel up to nextLevel(); whether the pack is finished is the caller's.
    bool unlocked(int level) const { return level >= kFirstLevel && level <= nextLevel(); }

    // The text of StarList, from kFirstLevel.
    std::string text() const { return levels_.text(); }
    std::string read(const std::string& text) { return levels_.read(text); }
    bool operator==(const BeyondProgress& other) const { return levels_ == other.levels_; }

  private:
    StarList levels_{kFirstLevel, kLastLevel - kFirstLevel + 1};
};
