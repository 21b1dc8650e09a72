// libFuzzer harness for the daily level's record (the day last counted, its stars and the
// streaks): any bytes as the stored text. What it read must hold a real day and values in range,
// and written and read again must come back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/profile/daily_record.h"
#include "tests/fuzz/require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    DailyRecord record;
    record.read(text);
    require(record.lastStars() >= 0 && record.lastStars() <= DailyRecord::kMaxStars);
    require(record.bestStreak() >= 0 && record.bestStreak() <= DailyRecord::kMaxStreak);
    if (record.lastDay()) {
        CalendarDay back;
        require(parseDay(formatDay(*record.lastDay()), &back) && back == *record.lastDay());
        require(record.streak(*record.lastDay()) <= record.bestStreak());
    }
    DailyRecord again;
    require(again.read(record.text()).empty());
    require(again == record);
    return 0;
}
