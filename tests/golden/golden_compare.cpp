// Compares a rendered PNG with its stored reference within a tolerance: a pixel differs when any
// channel is off by more than --channel (default 24), and the images match while at most
// --fraction (default 0.002) of the pixels differ. Prints where they differ most on failure.
//
// The share over the whole picture lets a small lost text pass, so the regions that hold texts
// and controls (the heads-up display, dialogs, menus; --strict X,Y,W,H, repeatable) are held to
// more: within them no 32 x 32 window (windows start every 16 pixels, so any mark up to 16 x 16
// lies wholly in one) may hold more than --window (default 12) differing pixels. A single lost
// digit differs in more pixels than that.
//
//   golden_compare EXPECTED ACTUAL [--channel N] [--fraction F] [--window N]
//                  [--strict X,Y,W,H]...
//
// Exit codes: 0 match, 1 differ, 2 unreadable file or bad command line.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};
};

struct Region {
    int x = 0, y = 0, w = 0, h = 0;
};

bool parseRegion(const char* text, Region* out) {
    char tail = 0;
    return std::sscanf(text, "%d,%d,%d,%d%c", &out->x, &out->y, &out->w, &out->h, &tail) == 4 &&
           out->w > 0 && out->h > 0;
}

constexpr int kWindow = 32;
constexpr int kWindowStep = 16;

// Counts of differing pixels with a summed-area table, so that any window is counted at once.
class DiffCounts {
  public:
    DiffCounts(const std::vector<unsigned char>& differs, int width, int height)
        : width_(width), height_(height), sums_((width + 1) * static_cast<size_t>(height + 1)) {
        for (int y = 0; y < height; ++y) {
            long long row = 0;
            for (int x = 0; x < width; ++x) {
                row += differs[static_cast<size_t>(y) * width + x];
                at(x + 1, y + 1) = at(x + 1, y) + row;
            }
        }
    }
    // Differing pixels in [x0, x1) x [y0, y1), clipped to the picture.
    long long count(int x0, int y0, int x1, int y1) const {
        x0 = std::clamp(x0, 0, width_);
        x1 = std::clamp(x1, 0, width_);
        y0 = std::clamp(y0, 0, height_);
        y1 = std::clamp(y1, 0, height_);
        if (x1 <= x0 || y1 <= y0) {
            return 0;
        }
        return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
    }

  private:
    long long& at(int x, int y) { return sums_[static_cast<size_t>(y) * (width_ + 1) + x]; }
    long long at(int x, int y) const { return sums_[static_cast<size_t>(y) * (width_ + 1) + x]; }

    int width_, height_;
    std::vector<long long> sums_;
};

// The window of the region with the most differing pixels; false when that count is within
// the limit.
bool worstWindow(const DiffCounts& counts, const Region& r, long long limit, int* wx, int* wy,
                 long long* worst) {
    *worst = -1;
    for (int y = r.y; y < r.y + r.h; y += kWindowStep) {
        for (int x = r.x; x < r.x + r.w; x += kWindowStep) {
            const int x1 = std::min(x + kWindow, r.x + r.w);
            const int y1 = std::min(y + kWindow, r.y + r.h);
            const long long n = counts.count(x, y, x1, y1);
            if (n > *worst) {
                *worst = n;
                *wx = x;
                *wy = y;
            }
        }
    }
    return *worst > limit;
}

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
    long long windowLimit = 12;
    std::vector<Region> strict;
    if ((argc - 3) % 2 != 0) {
        std::fprintf(stderr, "golden_compare: option %s without a value\n", argv[argc - 1]);
        return 2;
    }
    for (int i = 3; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--channel") == 0) {
            channel = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--fraction") == 0) {
            fraction = std::atof(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--window") == 0) {
            windowLimit = std::atoll(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--strict") == 0) {
            Region r;
            if (!parseRegion(argv[i + 1], &r)) {
                std::fprintf(stderr, "golden_compare: bad region %s (want X,Y,W,H)\n", argv[i + 1]);
                return 2;
            }
            strict.push_back(r);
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
    std::vector<unsigned char> differs(static_cast<size_t>(expected.width) * expected.height);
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
                differs[static_cast<size_t>(y) * expected.width + x] = 1;
            }
            if (off > worst) {
                worst = off;
                worstX = x;
                worstY = y;
            }
        }
    }
    const double share = static_cast<double>(differing) / (expected.width * expected.height);
    bool match = true;
    if (share > fraction) {
        std::printf(
            "%lld pixels (%.3f%%) differ by more than %d; the largest difference, %d, is "
            "at (%d, %d)\n",
            differing, share * 100.0, channel, worst, worstX, worstY);
        match = false;
    }
    const DiffCounts counts(differs, expected.width, expected.height);
    for (const Region& r : strict) {
        int wx = 0, wy = 0;
        long long most = 0;
        if (worstWindow(counts, r, windowLimit, &wx, &wy, &most)) {
            std::printf(
                "region (%d, %d, %d, %d): %lld pixels differ by more than %d in the window at "
                "(%d, %d), more than %lld\n",
                r.x, r.y, r.w, r.h, most, channel, wx, wy, windowLimit);
            match = false;
        }
    }
    return match ? 0 : 1;
}
