// The player's record of the daily level: the day last counted with its stars (0 for a loss), the
// run of consecutive days won and the longest such run. The first finished attempt of a day
// counts; later plays that day are practice and change nothing.
#pragma once

#include <optional>
#include <string>

#include "game/core/calendar_day.h"

class DailyRecord {
  public:
    static constexpr int kMaxStars = 3;
    // More days than the calendar's years 1..9999 hold.
    static constexpr int kMaxStreak = 4000000;

    // The finished attempt of the day with its stars (0: lost, else 1..3, clamped). Returns true
    // when it counted (the day's first), false for practice. A win the day after the last counted
    // win lengthens the streak; any other win starts one of a day; a loss ends it.
    bool countAttempt(const CalendarDay& day, int stars);
    // Whether the day's attempt has been counted.
    bool counted(const CalendarDay& day) const { return lastDay_ && *lastDay_ == day; }
    // The streak as it stands today: the run ending today or yesterday, else 0 (a day missed).
    int streak(const CalendarDay& today) const;
    int bestStreak() const { return bestStreak_; }
    // The day last counted and its stars; none before the first attempt.
    const std::optional<CalendarDay>& lastDay() const { return lastDay_; }
    int lastStars() const { return lastStars_; }

    // "1;" before the first attempt, else "1;YYYY-MM-DD,STARS,STREAK,BEST".
    std::string text() const;
    // Reads a text written by text(). Every value is checked (a real date, stars 0..3, a streak
    // only after a win and never longer than the best, at most kMaxStreak); on anything wrong the
    // record stays as it was. Returns "" when the text was read, otherwise what is wrong with it.
    std::string read(const std::string& text);

    bool operator==(const DailyRecord& other) const;

  private:
    std::optional<CalendarDay> lastDay_;
    int lastStars_ = 0;
    int streak_ = 0;  // the run of won days ending on lastDay_
    int bestStreak_ = 0;
};
