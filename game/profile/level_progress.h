// The player's record per level of the pack: the best stars (0 = not won yet, 1..3 for a win) and
// the best score of a win, with what a level map asks of it: which levels are open, and which one
// is played next. It is kept as its own text beside the six-field profile text, so a store written
// here still opens in a build that knows only the six fields.
#pragma once

#include <string>

#include "game/profile/star_list.h"
#include "game/rules/rule_numbers.h"

class LevelProgress {
  public:
    static constexpr int kLevels = rules::kLevelsPerPack;
    static constexpr int kMaxStars = StarList::kMaxStars;
    static constexpr int kMaxScore = StarList::kMaxScore;

    // Every level not won yet.
    LevelProgress() = default;

    // Records a win of the level (1..kLevels) with its stars (1..3) and score (clamped into
    // 0..kMaxScore); the best of each is kept, so a worse replay lowers nothing. Another level
    // or stars out of range change nothing.
    void recordWin(int level, int stars, int score) { levels_.recordWin(level, stars, score); }
    // Counts every level from 1 to highestWon (clamped to the pack) as won, with one star and no
    // known score unless it has more already: the progress a store of six fields alone implies.
    void assumeWonUpTo(int highestWon);

    // Best stars 0..3 and best score of the level; 0 for a level outside the pack.
    int stars(int level) const { return levels_.stars(level); }
    int best(int level) const { return levels_.best(level); }
    bool won(int level) const { return stars(level) > 0; }
    // The highest level won, 0 when none is.
    int highestWon() const { return levels_.highestWon(); }

    // Whether the map lets the player start the level: level 1, every won level, the one after
    // the highest won, and storedLevel (the level the profile plays next), within the pack.
    bool unlocked(int level, int storedLevel) const;
    // How many levels of the pack are unlocked.
    int unlockedCount(int storedLevel) const;
    // The level the profile plays next: storedLevel within the pack; past its end (the pack is
    // finished) level 1, where the pack starts over.
    static int nextLevel(int storedLevel);

    // "1;S:B,S:B,..." : the format's version, then the stars and best score of each level from 1
    // to the highest won ("1;" when none is won).
    std::string text() const { return levels_.text(); }
    // Reads a text written by text() over the progress there is. The pairs are read in order up
    // to the first one that is malformed or out of range (stars 0..3, score 0..kMaxScore, a score
    // only with a win, at most kLevels pairs); the pairs read are taken, the rest of the progress
    // stays as it was. Returns "" when the whole text was read, otherwise what is wrong with it.
    std::string read(const std::string& text) { return levels_.read(text); }

    bool operator==(const LevelProgress& other) const { return levels_ == other.levels_; }

  private:
    static bool inPack(int level) { return level >= 1 && level <= kLevels; }

    StarList levels_{1, kLevels};
};
