// The daily level's record: the counted attempt of each day, the streak and its text.
#include "game/profile/daily_record.h"

#include <algorithm>

#include "game/profile/record_number.h"

namespace {

constexpr char kVersion[] = "1;";
constexpr size_t kDayLength = 10;  // "YYYY-MM-DD"

}  // namespace

bool DailyRecord::countAttempt(const CalendarDay& day, int stars) {
    if (counted(day)) {
        return false;
    }
    stars = std::clamp(stars, 0, kMaxStars);
    // A loss stores a streak of 0, so a streak above 0 means the last counted day was won. With a
    // streak of 4 on 31 January, a win on 1 February gives 5, but one on 2 February gives 1.
    const bool dayAfterWin =
        lastDay_ && streak_ > 0 && daysSinceEpoch(day) - daysSinceEpoch(*lastDay_) == 1;
    streak_ = stars == 0 ? 0 : dayAfterWin ? std::min(streak_ + 1, kMaxStreak) : 1;
    bestStreak_ = std::max(bestStreak_, streak_);
    lastDay_ = day;
    lastStars_ = stars;
    return true;
}

int DailyRecord::streak(const CalendarDay& today) const {
    if (!lastDay_) {
        return 0;
    }
    const long long gap = daysSinceEpoch(today) - daysSinceEpoch(*lastDay_);
    // A gap of 1 keeps the run alive because today's attempt may still come; a day before the last
    // counted one gives 0.
    return gap == 0 || gap == 1 ? streak_ : 0;
}

std::string DailyRecord::text() const {
    if (!lastDay_) {
        return kVersion;
    }
    return kVersion + formatDay(*lastDay_) + ',' + std::to_string(lastStars_) + ',' +
           std::to_string(streak_) + ',' + std::to_string(bestStreak_);
}

std::string DailyRecord::read(const std::string& text) {
    // The size of kVersion includes its terminator, hence the minus 1.
    if (text.compare(0, sizeof kVersion - 1, kVersion) != 0) {
        return "it does not start with the version \"1;\"";
    }
    if (text.size() == sizeof kVersion - 1) {
        *this = DailyRecord();
        return "";
    }
    CalendarDay day;
    const size_t dayAt = sizeof kVersion - 1;
    // The length test comes first, so the comma lookup and the substring stay inside the text.
    if (text.size() < dayAt + kDayLength + 1 || text[dayAt + kDayLength] != ',' ||
        !parseDay(text.substr(dayAt, kDayLength), &day)) {
        return "it does not name a day as YYYY-MM-DD";
    }
    const char* cursor = text.c_str() + dayAt + kDayLength + 1;
    // Values are read into locals, and the members change only after every check has passed.
    int stars = 0;
    int streak = 0;
    int best = 0;
    if (!readRecordNumber(&cursor, ',', false, 0, kMaxStars, &stars) ||
        !readRecordNumber(&cursor, ',', false, 0, kMaxStreak, &streak) ||
        !readRecordNumber(&cursor, '\0', true, 0, kMaxStreak, &best) || *cursor != '\0') {
        return "its stars, streak or best streak are not numbers in range";
    }
    // Stars 0 with streak 2 is refused, as a loss ends the run; so is streak 4 with best 3.
    if ((stars == 0) != (streak == 0) || best < streak) {
        return "its streak does not fit its stars and best streak";
    }
    lastDay_ = day;
    lastStars_ = stars;
    streak_ = streak;
    bestStreak_ = best;
    return "";
}

bool DailyRecord::operator==(const DailyRecord& other) const {
    return lastDay_ == other.lastDay_ && lastStars_ == other.lastStars_ &&
           streak_ == other.streak_ && bestStreak_ == other.bestStreak_;
}
