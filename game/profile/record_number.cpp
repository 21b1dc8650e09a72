// The stored records' number reader.
#include "game/profile/record_number.h"

#include <cerrno>
#include <cstdlib>

// Tests for a digit before calling strtol, which would itself accept blanks or a sign, and writes
// cursor and out only after every check has passed.
bool readRecordNumber(const char** cursor, char separator, bool endAllowed, int low, int high,
                      int* out) {
    const char* start = *cursor;
    if (*start < '0' || *start > '9') {
        return false;
    }
    char* stop = nullptr;
    // strtol leaves errno alone on success, so an earlier ERANGE must be cleared.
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
