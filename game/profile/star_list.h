// The best stars (0 = not won yet, 1..3 for a win) and best score of a run of consecutive levels
// from a first one, and its text. The pack's record and the record of the levels after the pack
// both keep their levels in one.
#pragma once

#include <climits>
#include <string>
#include <vector>

class StarList {
  public:
    static constexpr int kMaxStars = 3;
    static constexpr int kMaxScore = INT_MAX / 2;

    // Levels firstLevel .. firstLevel + capacity - 1, none won.
    StarList(int firstLevel, int capacity);

    // Records a win with its stars (1..3) and score (clamped into 0..kMaxScore); the best of
    // each is kept. A level outside the list or stars out of range change nothing.
    void recordWin(int level, int stars, int score);
    // The level counts as won with at least one star.
    void markWon(int level);

    // 0 for a level outside the list.
    int stars(int level) const;
    int best(int level) const;
    // The highest level won; firstLevel - 1 when none is.
    int highestWon() const;
    int firstLevel() const { return first_; }
    int lastLevel() const { return first_ + capacity_ - 1; }

    // "1;S:B,S:B,..." : the format's version, then the stars and best score of each level from
    // the first to the highest won ("1;" when none is won).
    std::string text() const;
    // Reads a text written by text() over the list. The pairs are read in order up to the first
    // one that is malformed or out of range (stars 0..3, score 0..kMaxScore, a score only with a
    // win, at most capacity pairs); the pairs read are taken, the rest stays as it was. Returns ""
    // when the whole text was read, otherwise what is wrong with it.
    std::string read(const std::string& text);

    bool operator==(const StarList& other) const;

  private:
    struct Entry {
        int stars = 0;
        int best = 0;
    };
    bool holds(int level) const { return level >= first_ && level <= lastLevel(); }
    // The entry of a level the list holds, made when missing.
    Entry& entry(int level);

    int first_;
    int capacity_;
    // From the first level up to the highest one recorded; levels after it are not won.
    std::vector<Entry> entries_;
};
