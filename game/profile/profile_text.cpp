// Reading and writing the profile text. Each field is parsed with strtol and a range check, so a
// number too large for an int ends the reading like any other unreadable field.
#include "game/profile/profile_text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int readProfileFields(const char* text, int values[kProfileFieldCount]) {
    if (text == nullptr) {
        return 0;
    }
    const char* cursor = text;
    for (int field = 0; field < kProfileFieldCount; ++field) {
        if (field > 0) {
            if (*cursor != ',') {
                return field;
            }
            ++cursor;
        }
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(cursor, &end, 10);
        if (end == cursor || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
            return field;
        }
        values[field] = static_cast<int>(value);
        cursor = end;
    }
    return kProfileFieldCount;
}

void writeProfileFields(const int values[kProfileFieldCount], char buffer[kProfileTextSize]) {
    std::memset(buffer, 0, kProfileTextSize);
    const int length = std::snprintf(buffer, kProfileTextSize, "%d,%d,%d,%d,%d,%d", values[0],
                                     values[1], values[2], values[3], values[4], values[5]);
    if (length < static_cast<int>(kProfileTextSize)) {
        return;
    }
    char* lastComma = std::strrchr(buffer, ',');
    std::memset(lastComma, 0, kProfileTextSize - static_cast<size_t>(lastComma - buffer));
}
