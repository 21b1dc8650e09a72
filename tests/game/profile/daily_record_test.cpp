// The daily level's record: one counted attempt a day, the streak over consecutive days won (a
// loss or a missed day ends it), and its text read strictly.
#include "game/profile/daily_record.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Turns a literal into a day. ASSERT_TRUE can't be used in a function that returns a value, so a
// text that doesn't parse marks the test as failed and the call still returns.
CalendarDay day(const char* text) {
    CalendarDay out;
    EXPECT_TRUE(parseDay(text, &out)) << text;
    return out;
}

// One play and what the record must say right after it. A play that isn't counted must leave the
// streak and the best as the day's first attempt set them.
struct Attempt {
    const char* day;
    int stars;  // 0: lost
    bool counted;
    int streakThatDay;
    int best;
};

struct StreakCase {
    const char* name;
    std::vector<Attempt> attempts;
};

// GoogleTest finds this by argument type and prints the case name for a failing parameter instead
// of its raw bytes.
void PrintTo(const StreakCase& c, std::ostream* os) {
    *os << c.name;
}

class DailyStreakTest : public ::testing::TestWithParam<StreakCase> {};

// All attempts of a case go into one record in the listed order, so each row builds on those
// before it.
TEST_P(DailyStreakTest, TheFirstAttemptOfADayCountsAndConsecutiveWinsMakeTheStreak) {
    DailyRecord record;
    for (const Attempt& a : GetParam().attempts) {
        // This call changes the record, so it has to come before the reads below.
        EXPECT_EQ(record.countAttempt(day(a.day), a.stars), a.counted) << a.day;
        EXPECT_EQ(record.streak(day(a.day)), a.streakThatDay) << a.day;
        EXPECT_EQ(record.bestStreak(), a.best) << a.day;
        // Holds for a loss and for a repeated play too: the day is used up by its first attempt,
        // whatever the result.
        EXPECT_TRUE(record.counted(day(a.day)));
    }
}

// 2028 is a leap year, so going from February 28 to March 1 skips the 29th: the streak restarts at
// 1 while the best stays 2. No name generator is passed, so the cases are numbered and their names
// may contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyStreakTest,
    ::testing::Values(StreakCase{"three days in a row over a month's end",
                                 {{"2027-01-30", 2, true, 1, 1},
                                  {"2027-01-31", 3, true, 2, 2},
                                  {"2027-02-01", 1, true, 3, 3}}},
                      StreakCase{"a second play of the day is practice, won or lost",
                                 {{"2027-03-01", 0, true, 0, 0},
                                  {"2027-03-01", 3, false, 0, 0},
                                  {"2027-03-02", 2, true, 1, 1},
                                  {"2027-03-02", 0, false, 1, 1}}},
                      StreakCase{"a missed day starts the streak again",
                                 {{"2028-02-27", 1, true, 1, 1},
                                  {"2028-02-28", 1, true, 2, 2},
                                  {"2028-03-01", 1, true, 1, 2}}},
                      StreakCase{"a loss ends it, the best stays",
                                 {{"2027-05-01", 3, true, 1, 1},
                                  {"2027-05-02", 3, true, 2, 2},
                                  {"2027-05-03", 0, true, 0, 2},
                                  {"2027-05-04", 3, true, 1, 2}}},
                      StreakCase{"a clock set back is a new day, not the next",
                                 {{"2027-06-10", 2, true, 1, 1}, {"2027-06-09", 2, true, 1, 1}}}));

TEST(DailyRecordTest, TheStreakShownFadesOnceADayIsMissed) {
    DailyRecord record;
    record.countAttempt(day("2027-01-01"), 3);
    record.countAttempt(day("2027-01-02"), 3);
    EXPECT_EQ(record.streak(day("2027-01-02")), 2);
    EXPECT_EQ(record.streak(day("2027-01-03")), 2);  // today's still to play
    // Two days after the last win the streak reads 0, though no attempt was recorded in between.
    // It depends on the day asked about, while the best does not.
    EXPECT_EQ(record.streak(day("2027-01-04")), 0);
    EXPECT_EQ(record.bestStreak(), 2);
}

TEST(DailyRecordTest, ItsTextComesBackTheSame) {
    DailyRecord record;
    EXPECT_EQ(record.text(), "1;");
    record.countAttempt(day("2027-01-01"), 2);
    record.countAttempt(day("2027-01-02"), 3);
    // The text holds only the last counted day, its stars, the streak and the best. The win of
    // January 1 survives just as part of the streak of 2.
    EXPECT_EQ(record.text(), "1;2027-01-02,3,2,2");
    DailyRecord again;
    EXPECT_EQ(again.read(record.text()), "");
    EXPECT_EQ(again, record);
    // An empty record is valid text, and reading it replaces the filled record instead of leaving
    // it in place.
    EXPECT_EQ(again.read("1;"), "");
    EXPECT_EQ(again, DailyRecord());
}

TEST(DailyRecordTest, ADamagedTextLeavesTheRecordAsItWas) {
    const char* damaged[] = {
        "",
        "2;2027-01-02,3,2,2",
        "1;2027-02-30,3,2,2",  // no such day
        "1;27-01-02,3,2,2",
        "1;2027-01-02,4,2,2",   // stars out of range
        "1;2027-01-02,3,2,1",   // best below the streak
        "1;2027-01-02,0,2,2",   // a streak after a loss
        "1;2027-01-02,3,0,2",   // a win without a streak
        "1;2027-01-02,3,2,2,",  // something after the best
        "1;2027-01-02,3,-2,2",
        "1;2027-01-02,3,99999999999,99999999999",
        "1;2027-01-02,3,2",
    };
    // Starts from a record that isn't empty, so that a failed read which cleared it or stored only
    // some of the fields would show in the comparison.
    DailyRecord before;
    before.countAttempt(day("2026-12-31"), 1);
    for (const char* text : damaged) {
        // A fresh copy for each text keeps one failure from spoiling the texts after it.
        DailyRecord record = before;
        EXPECT_NE(record.read(text), "") << text;
        EXPECT_EQ(record, before) << text;
    }
}

}  // namespace
