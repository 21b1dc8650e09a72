// libFuzzer harness for the picture decoder: any bytes. Decoding must never crash, overflow or
// ask for more memory than the limits allow; a picture it accepts must be within the limits and
// hold exactly its texels, and every refusal must say why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto image = engine::Image::decode(data, size, &error);
    if (!image) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    if (image->width < 1 || image->height < 1 || image->width > engine::Image::kMaxSide ||
        image->height > engine::Image::kMaxSide ||
        image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4) {
        std::abort();
    }
    return 0;
}
