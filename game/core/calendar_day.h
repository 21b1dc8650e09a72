// A day of the calendar (the player's local date), for the daily level and its streak.
#pragma once

#include <string>

struct CalendarDay {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    bool operator==(const CalendarDay& other) const {
        return year == other.year && month == other.month && day == other.day;
    }
    bool operator!=(const CalendarDay& other) const { return !(*this == other); }
};

// Days since 1970-01-01 (negative before it), so that two days can be compared and counted apart.
long long daysSinceEpoch(const CalendarDay& day);
// The day that many days after 1970-01-01.
CalendarDay dayFromEpochDays(long long days);
// "YYYY-MM-DD".
std::string formatDay(const CalendarDay& day);
// Reads "YYYY-MM-DD" of a real date (years 1..9999); false, out untouched, for anything else.
bool parseDay(const std::string& text, CalendarDay* out);
