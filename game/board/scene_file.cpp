// Reading "default.zvt": whitespace-separated tokens, decimal numbers read strictly (a token that
// is not wholly a number in range is refused, never overflowed), sizes and cell lists checked
// before anything is returned.
#include "game/board/scene_file.h"

#include <charconv>
#include <climits>
#include <utility>

#include "engine/core/clipped_text.h"

namespace {

// One whitespace-separated token as a number within [low, high]; false for anything else. token
// keeps what was read ("" at the end of the file) for the message.
bool readNumber(std::istream& in, long long low, long long high, long long& value,
                std::string& token) {
    // Cleared first so that a read failing at the end of the file leaves the token empty, which
    // found() reports as the file's end.
    token.clear();
    if (!(in >> token)) {
        return false;
    }
    const char* first = token.data();
    const char* last = first + token.size();
    // from_chars takes a leading minus but refuses a plus, so one plus is stepped over here; a
    // lone "+" then leaves an empty range, which is refused.
    if (first != last && *first == '+') {
        ++first;
    }
    long long parsed = 0;
    const auto result = std::from_chars(first, last, parsed);
    // "12x" parses as 12 without an error, so result.ptr must also have reached the end of the
    // token; a number too large for long long comes back as an error in result.ec.
    if (result.ec != std::errc() || result.ptr != last || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

// The cast loses nothing as long as callers keep low and high within int's range.
bool readInt(std::istream& in, long long low, long long high, int& value, std::string& token) {
    long long parsed = 0;
    if (!readNumber(in, low, high, parsed, token)) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

std::string levelText(int level) {
    return "level " + std::to_string(level);
}

// What stood where a number was due: the file's own bytes, escaped and cut short, so that a
// damaged file shows in a message without reaching the terminal raw.
std::string found(const std::string& token) {
    return token.empty() ? " (the file ends there)" : " (found \"" + escapedExcerpt(token) + "\")";
}

}  // namespace

// Leaves the stream just after the header's last number, from where readSceneSection can go on
// searching.
bool readSceneHeader(std::istream& in, int level, std::string& error) {
    std::string magic;
    in >> magic;
    if (magic == "ZVT8") {
        std::string word;
        for (int i = 0; i < 3; ++i) {
            if (!(in >> word)) {
                error = "scene file: header ends inside its three words";
                return false;
            }
        }
    } else if (magic != "ZVT1") {
        error = magic.empty() ? "scene file: empty or unreadable"
                              : "scene file: unknown format \"" + escapedExcerpt(magic) + "\"";
        return false;
    }
    int total = 0;
    int ignored = 0;
    std::string token;
    // The chain stops at the first failure, so token still holds the text that found() quotes. The
    // last two numbers only have to be valid ints; their values are dropped.
    if (!readInt(in, INT_MIN, INT_MAX, total, token) ||
        !readInt(in, INT_MIN, INT_MAX, ignored, token) ||
        !readInt(in, INT_MIN, INT_MAX, ignored, token)) {
        error = "scene file: bad or missing number in the header" + found(token);
        return false;
    }
    if (total < level) {
        error = "scene file: " + levelText(level) + " is beyond the file's " +
                std::to_string(total) + " levels";
        return false;
    }
    return true;
}

// The border test comes first, so an edge cell gets 0 whatever its code. Row 1 is tested before
// the mask: a code of 0x02 there becomes 0x61, while in row 2 the mask turns it into 0. A code of
// 0x1f in row 2 keeps only 0x01.
unsigned int sceneCellFlags(unsigned int code, int row, int column, int rows, int columns) {
    if (row == 0 || column == 0 || row == rows - 1 || column == columns - 1) {
        return 0;
    }
    if (row == 1 && code != 0) {
        code = 0x61;
    }
    return code & ~0x1eu;
}

bool readSceneSection(std::istream& in, int level, SceneLevel& out, std::string& error) {
    // Level 3 looks for 268435203.
    const long long marker = kSectionMarker + level;
    std::string token;
    for (;;) {
        long long value = 0;
        // Skipped values belong to other sections, so the full range is allowed, but a token that
        // is not a number ends the search.
        if (!readNumber(in, LLONG_MIN, LLONG_MAX, value, token)) {
            error = "scene file: no section for " + levelText(level) + found(token);
            return false;
        }
        if (value == kEndMarker) {
            error = "scene file: no section for " + levelText(level);
            return false;
        }
        if (value == marker) {
            break;
        }
    }
    // Filled apart from out, so that a failure halfway through the cells leaves the caller's
    // record as it was.
    SceneLevel read;
    // The limit on minutes, INT_MAX / 60, lets them be turned into seconds within an int.
    if (!readInt(in, 0, INT_MAX, read.kinds, token) ||
        !readInt(in, 0, INT_MAX / 60, read.minutes, token) ||
        !readInt(in, 0, INT_MAX, read.rows, token) ||
        !readInt(in, 0, INT_MAX, read.columns, token)) {
        error = "scene file: " + levelText(level) + " has a bad or missing number in its header" +
                found(token);
        return false;
    }
    // Checked before the sizes are multiplied: the product is at most 256, so it cannot overflow
    // or reserve a huge block. At 3 x 3 a single cell remains inside the border.
    if (read.rows < kMinSceneSize || read.rows > kMaxSceneSize || read.columns < kMinSceneSize ||
        read.columns > kMaxSceneSize) {
        error = "scene file: " + levelText(level) + " declares " + std::to_string(read.rows) +
                " x " + std::to_string(read.columns) + " cells; rows and columns must lie in 3..16";
        return false;
    }
    read.flags.reserve(static_cast<size_t>(read.rows * read.columns));
    for (int r = 0; r < read.rows; ++r) {
        for (int c = 0; c < read.columns; ++c) {
            long long code = 0;
            // The upper bound is UINT_MAX, so the cast to unsigned below keeps the value whole.
            if (!readNumber(in, 0, UINT_MAX, code, token)) {
                error = "scene file: " + levelText(level) +
                        " has a bad or missing cell code at row " + std::to_string(r) +
                        ", column " + std::to_string(c) + found(token);
                return false;
            }
            read.flags.push_back(
                sceneCellFlags(static_cast<unsigned int>(code), r, c, read.rows, read.columns));
        }
    }
    out = std::move(read);
    return true;
}
