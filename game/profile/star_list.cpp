// The list of levels' stars and best scores, and its text.
#include "game/profile/star_list.h"

#include <algorithm>

#include "game/profile/record_number.h"

namespace {

// Keeps stars and scores in a vector that grows only when a win or a stored text reaches a new
// level; a level past its end reads as not won. Writers must pass holds() before they call
// entry(). read() takes back what text() writes, with kVersion in front of both, and replaces
// entries where recordWin() only raises them.
constexpr char kVersion[] = "1;";

}  // namespace

StarList::StarList(int firstLevel, int capacity)
    : first_(firstLevel), capacity_(std::max(capacity, 0)) {}

StarList::Entry& StarList::entry(int level) {
    // A level below first_ would wrap to a huge index here, which is why holds() comes first. The
    // returned reference lasts only until the vector grows again.
    const size_t index = static_cast<size_t>(level - first_);
    if (index >= entries_.size()) {
        // Skipped levels become unwon entries: recording first_ + 4 in an empty list makes five.
        entries_.resize(index + 1);
    }
    return entries_[index];
}

void StarList::recordWin(int level, int stars, int score) {
    if (!holds(level) || stars < 1 || stars > kMaxStars) {
        return;
    }
    Entry& won = entry(level);
    // Each best stands alone: 3 stars at 500, then 1 star at 700, leaves 3 and 700.
    won.stars = std::max(won.stars, stars);
    won.best = std::max(won.best, std::clamp(score, 0, kMaxScore));
}

void StarList::markWon(int level) {
    if (holds(level)) {
        Entry& won = entry(level);
        won.stars = std::max(won.stars, 1);
    }
}

int StarList::stars(int level) const {
    const size_t index = static_cast<size_t>(level - first_);
    return holds(level) && index < entries_.size() ? entries_[index].stars : 0;
}

int StarList::best(int level) const {
    const size_t index = static_cast<size_t>(level - first_);
    return holds(level) && index < entries_.size() ? entries_[index].best : 0;
}

int StarList::highestWon() const {
    for (size_t i = entries_.size(); i > 0; --i) {
        // Entries without stars can stand at the end, since read() accepts "0:0".
        if (entries_[i - 1].stars > 0) {
            return first_ + static_cast<int>(i) - 1;
        }
    }
    return first_ - 1;
}

std::string StarList::text() const {
    // Levels after the highest won hold nothing yet and are left out.
    std::string out = kVersion;
    // With no win highestWon() is first_ - 1, so the count is 0.
    const size_t count = static_cast<size_t>(highestWon() - first_ + 1);
    for (size_t i = 0; i < count; ++i) {
        out += (i > 0 ? "," : "") + std::to_string(entries_[i].stars) + ':' +
               std::to_string(entries_[i].best);
    }
    return out;
}

std::string StarList::read(const std::string& text) {
    if (text.compare(0, sizeof kVersion - 1, kVersion) != 0) {
        return "it does not start with the version \"1;\"";
    }
    const char* cursor = text.c_str() + sizeof kVersion - 1;
    for (int level = first_; *cursor != '\0'; ++level) {
        if (!holds(level)) {
            return "it holds more than " + std::to_string(capacity_) + " levels";
        }
        // Filled apart from the list, so that good stars followed by a bad score leave the old
        // entry whole.
        Entry read;
        if (!readRecordNumber(&cursor, ':', false, 0, kMaxStars, &read.stars) ||
            !readRecordNumber(&cursor, ',', true, 0, kMaxScore, &read.best) ||
            (read.stars == 0 && read.best != 0)) {
            return "level " + std::to_string(level) + " is not stars 0-3 and a score 0-" +
                   std::to_string(kMaxScore);
        }
        entry(level) = read;
        // The cursor is already past the separator; after a last pair without a comma, cursor[-1]
        // is a digit.
        if (cursor[-1] == ',' && *cursor == '\0') {
            return "it ends with a comma";
        }
    }
    return "";
}

bool StarList::operator==(const StarList& other) const {
    if (first_ != other.first_ || capacity_ != other.capacity_) {
        return false;
    }
    // Vectors of different sizes can be equal, as unwon levels at the end do not count.
    const int last = std::max(highestWon(), other.highestWon());
    for (int level = first_; level <= last; ++level) {
        if (stars(level) != other.stars(level) || best(level) != other.best(level)) {
            return false;
        }
    }
    return true;
}
