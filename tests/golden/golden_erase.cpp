// Erases rectangles from a PNG the way a lost text or control would leave the screen: each row
// of a rectangle takes the colour of the pixel just right of it, so the background's vertical
// shading stays and only what was drawn there goes. Used to check that the golden comparison
// notices a missing counter.
//
//   golden_erase IN OUT X,Y,W,H...
//
// Exit codes: 0 written, 2 unreadable or unwritable file or bad command line.
#include <algorithm>
#include <cstdio>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: golden_erase IN OUT X,Y,W,H...\n");
        return 2;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* rgb = stbi_load(argv[1], &width, &height, &channels, 3);
    if (rgb == nullptr) {
        std::fprintf(stderr, "golden_erase: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        int x = 0, y = 0, w = 0, h = 0;
        char tail = 0;
        if (std::sscanf(argv[i], "%d,%d,%d,%d%c", &x, &y, &w, &h, &tail) != 4 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "golden_erase: bad rectangle %s (want X,Y,W,H)\n", argv[i]);
            stbi_image_free(rgb);
            return 2;
        }
        const int x0 = std::clamp(x, 0, width);
        const int x1 = std::clamp(x + w, 0, width);
        const int source = std::min(x1, width - 1);
        for (int row = std::max(y, 0); row < std::min(y + h, height); ++row) {
            unsigned char* line = rgb + static_cast<size_t>(row) * width * 3;
            for (int col = x0; col < x1; ++col) {
                std::copy(line + source * 3, line + source * 3 + 3, line + col * 3);
            }
        }
    }
    const bool written = stbi_write_png(argv[2], width, height, 3, rgb, width * 3) != 0;
    stbi_image_free(rgb);
    if (!written) {
        std::fprintf(stderr, "golden_erase: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
