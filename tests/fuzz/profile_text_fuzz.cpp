// libFuzzer harness for the profile text (the six comma-separated numbers under "Mosswick"): any
// bytes as the stored text, cut to what the reader's 64-byte buffer holds, and any six numbers
// written as one. Reading may only fill the fields it counts, in order, and must leave the rest at
// their start values; what it read, written back, must read back the same. Written numbers must
// read back the same for every whole field the text has room for, and no cut number is read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/profile/profile_text.h"
#include "tests/fuzz/require.h"

namespace {

constexpr int kStartValues[kProfileFieldCount] = {1, 1, 1, 0, 3, 1};

// Writes values and reads them back: every field that fits must return unchanged, and the text
// must hold only whole fields.
void checkRoundTrip(const int values[kProfileFieldCount], int expectAtLeast) {
    char text[kProfileTextSize];
    writeProfileFields(values, text);
    require(text[kProfileTextSize - 1] == '\0');
    int reread[kProfileFieldCount];
    std::memcpy(reread, kStartValues, sizeof reread);
    const int count = readProfileFields(text, reread);
    require(count >= expectAtLeast);
    for (int i = 0; i < kProfileFieldCount; ++i) {
        require(reread[i] == (i < count ? values[i] : kStartValues[i]));
    }
    // Whatever was kept is the full text up to the last whole field.
    const char* end = text + std::strlen(text);
    require(count == kProfileFieldCount ? *end == '\0' : end[0] == '\0' && end[-1] != ',');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // As the stored text arrives: at most 63 characters before the NUL.
    char buffer[kProfileTextSize] = {};
    std::memcpy(buffer, data, size < kProfileTextSize - 1 ? size : kProfileTextSize - 1);
    int values[kProfileFieldCount];
    std::memcpy(values, kStartValues, sizeof values);
    const int count = readProfileFields(buffer, values);
    require(count >= 0 && count <= kProfileFieldCount);
    for (int i = count; i < kProfileFieldCount; ++i) {
        require(values[i] == kStartValues[i]);
    }
    // What was read fits back into the same 63 characters it came from.
    checkRoundTrip(values, count);

    // Six numbers from the input's bytes (four each, zero-padded).
    if (size >= 1) {
        int written[kProfileFieldCount] = {};
        for (int i = 0; i < kProfileFieldCount; ++i) {
            uint32_t word = 0;
            for (size_t k = 0; k < 4; ++k) {
                const size_t at = 4 * static_cast<size_t>(i) + k;
                word = word << 8 | (at < size ? data[at] : 0);
            }
            std::memcpy(&written[i], &word, sizeof word);
        }
        checkRoundTrip(written, 0);
    }
    return 0;
}
