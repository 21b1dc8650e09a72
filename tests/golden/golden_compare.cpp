// Compares a rendered PNG with its stored reference within a tolerance: a pixel differs when any
// channel is off by more than --channel (default 24), and the images match while at most
// --fraction (default 0.002) of the pixels differ. Prints where they differ most on failure.
//
//   golden_compare EXPECTED ACTUAL [--channel N] [--fraction F]
//
// Exit codes: 0 match, 1 differ, 2 unreadable file or bad command line.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};
};

bool load(const char* path, Picture* out) {
    int channels = 0;
    out->rgb.reset(stbi_load(path, &out->width, &out->height, &channels, 3));
    if (out->rgb == nullptr) {
        std::fprintf(stderr, "golden_compare: cannot read %s: %s\n", path, stbi_failure_reason());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: golden_compare EXPECTED ACTUAL [--channel N] [--fraction F]\n");
        return 2;
    }
    int channel = 24;
    double fraction = 0.002;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--channel") == 0) {
            channel = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--fraction") == 0) {
            fraction = std::atof(argv[i + 1]);
        } else {
            std::fprintf(stderr, "golden_compare: bad option %s\n", argv[i]);
            return 2;
        }
    }
    Picture expected, actual;
    if (!load(argv[1], &expected) || !load(argv[2], &actual)) {
        return 2;
    }
    if (expected.width != actual.width || expected.height != actual.height) {
        std::printf("size %d x %d, expected %d x %d\n", actual.width, actual.height, expected.width,
                    expected.height);
        return 1;
    }
    long long differing = 0;
    int worst = 0, worstX = 0, worstY = 0;
    const unsigned char* e = expected.rgb.get();
    const unsigned char* a = actual.rgb.get();
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            int off = 0;
            for (int c = 0; c < 3; ++c) {
                const size_t i = (static_cast<size_t>(y) * expected.width + x) * 3 + c;
                off = std::max(off, std::abs(e[i] - a[i]));
            }
            if (off > channel) {
                ++differing;
            }
            if (off > worst) {
                worst = off;
                worstX = x;
                worstY = y;
            }
        }
    }
    const double share = static_cast<double>(differing) / (expected.width * expected.height);
    if (share > fraction) {
        std::printf(
            "%lld pixels (%.3f%%) differ by more than %d; the largest difference, %d, is "
            "at (%d, %d)\n",
            differing, share * 100.0, channel, worst, worstX, worstY);
        return 1;
    }
    return 0;
}
