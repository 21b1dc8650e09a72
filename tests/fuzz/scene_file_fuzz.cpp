// libFuzzer harness for the scene file reader: any text, any requested level. The reader must
// never crash, overflow or read past its input, and a record it accepts must be self-consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "game/board/scene_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte picks the level (1 to 16 mostly, with a few out-of-range values).
    const int level = static_cast<int>(data[0] % 20) - 2;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::istringstream stream(text);
    std::string error;
    SceneLevel read;
    if (!readSceneHeader(stream, level, error) || !readSceneSection(stream, level, read, error)) {
        if (error.empty()) {
            std::abort();  // every refusal explains itself
        }
        return 0;
    }
    if (read.rows < kMinSceneSize || read.rows > kMaxSceneSize || read.columns < kMinSceneSize ||
        read.columns > kMaxSceneSize ||
        read.flags.size() != static_cast<size_t>(read.rows * read.columns)) {
        std::abort();
    }
    for (int r = 0; r < read.rows; ++r) {
        for (int c = 0; c < read.columns; ++c) {
            const unsigned int flags = read.flags[static_cast<size_t>(r * read.columns + c)];
            const bool border = r == 0 || c == 0 || r == read.rows - 1 || c == read.columns - 1;
            if ((border && flags != 0) || (flags & 0x1eu) != 0) {
                std::abort();
            }
        }
    }
    return 0;
}
