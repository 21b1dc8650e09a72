// The per-level record and its text. Every number is read strictly (whole decimal, no sign, in
// range), so a damaged text is found at its first bad pair and never becomes a wrong record.
#include "game/profile/level_progress.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr char kVersion[] = "1;";

// A whole decimal number from low to high at *cursor, followed by the separator or, when
// endAllowed, by the text's end; moves the cursor past the separator.
bool readNumber(const char** cursor, char separator, bool endAllowed, int low, int high, int* out) {
    const char* start = *cursor;
    if (*start < '0' || *start > '9') {
        return false;
    }
    char* stop = nullptr;
    errno = 0;
    const long value = std::strtol(start, &stop, 10);
    const bool ended = *stop == separator || (endAllowed && *stop == '\0');
    if (errno == ERANGE || value < low || value > high || !ended) {
        return false;
    }
    *out = static_cast<int>(value);
    *cursor = *stop == '\0' ? stop : stop + 1;
    return true;
}

}  // namespace

void LevelProgress::recordWin(int level, int stars, int score) {
    if (!inPack(level) || stars < 1 || stars > kMaxStars) {
        return;
    }
    Entry& entry = levels_[static_cast<size_t>(level - 1)];
    entry.stars = std::max(entry.stars, stars);
    entry.best = std::max(entry.best, std::clamp(score, 0, kMaxScore));
}

void LevelProgress::assumeWonUpTo(int highestWon) {
    const int last = std::min(highestWon, kLevels);
    for (int level = 1; level <= last; ++level) {
        Entry& entry = levels_[static_cast<size_t>(level - 1)];
        entry.stars = std::max(entry.stars, 1);
    }
}

int LevelProgress::stars(int level) const {
    return inPack(level) ? levels_[static_cast<size_t>(level - 1)].stars : 0;
}

int LevelProgress::best(int level) const {
    return inPack(level) ? levels_[static_cast<size_t>(level - 1)].best : 0;
}

int LevelProgress::highestWon() const {
    for (int level = kLevels; level >= 1; --level) {
        if (won(level)) {
            return level;
        }
    }
    return 0;
}

bool LevelProgress::unlocked(int level, int storedLevel) const {
    return inPack(level) &&
           (level == 1 || won(level) || level == highestWon() + 1 || level == storedLevel);
}

int LevelProgress::unlockedCount(int storedLevel) const {
    int count = 0;
    for (int level = 1; level <= kLevels; ++level) {
        count += unlocked(level, storedLevel) ? 1 : 0;
    }
    return count;
}

int LevelProgress::nextLevel(int storedLevel) {
    return inPack(storedLevel) ? storedLevel : 1;
}

std::string LevelProgress::text() const {
    // Levels after the highest won hold nothing yet and are left out.
    std::string out = kVersion;
    for (int level = 1; level <= highestWon(); ++level) {
        const Entry& entry = levels_[static_cast<size_t>(level - 1)];
        out +=
            (level > 1 ? "," : "") + std::to_string(entry.stars) + ':' + std::to_string(entry.best);
    }
    return out;
}

std::string LevelProgress::read(const std::string& text) {
    if (text.compare(0, sizeof kVersion - 1, kVersion) != 0) {
        return "it does not start with the version \"1;\"";
    }
    const char* cursor = text.c_str() + sizeof kVersion - 1;
    for (int level = 1; *cursor != '\0'; ++level) {
        if (level > kLevels) {
            return "it holds more than " + std::to_string(kLevels) + " levels";
        }
        Entry entry;
        if (!readNumber(&cursor, ':', false, 0, kMaxStars, &entry.stars) ||
            !readNumber(&cursor, ',', true, 0, kMaxScore, &entry.best) ||
            (entry.stars == 0 && entry.best != 0)) {
            return "level " + std::to_string(level) + " is not stars 0-3 and a score 0-" +
                   std::to_string(kMaxScore);
        }
        levels_[static_cast<size_t>(level - 1)] = entry;
        if (cursor[-1] == ',' && *cursor == '\0') {
            return "it ends with a comma";
        }
    }
    return "";
}

bool LevelProgress::operator==(const LevelProgress& other) const {
    return std::equal(
        levels_.begin(), levels_.end(), other.levels_.begin(),
        [](const Entry& a, const Entry& b) { return a.stars == b.stars && a.best == b.best; });
}
