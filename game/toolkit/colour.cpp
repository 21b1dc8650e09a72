// QColor's constructor from the constant colour table, and its alpha setter.
#include "game/toolkit/colour.h"

namespace {

// Red in the low byte, as QColor stores it.
constexpr uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (a << 24) | (b << 16) | (g << 8) | r;
}

// Indexed by Qt::GlobalColor.
constexpr uint32_t kGlobalColours[] = {
    pack(255, 255, 255, 255),  // white
    pack(0, 0, 0, 255),        // black
    pack(255, 0, 0, 255),      // red
    pack(0, 255, 0, 255),      // green
    pack(0, 0, 255, 255),      // blue
    pack(255, 255, 0, 255),    // yellow
    pack(160, 160, 164, 255),  // gray
    pack(128, 128, 128, 255),  // dark gray
    pack(0, 255, 255, 255),    // cyan
    pack(255, 0, 255, 255),    // magenta
};

}  // namespace

QColor::QColor(Qt::GlobalColor colour) {
    const int index = static_cast<int>(colour);
    const int count = static_cast<int>(sizeof(kGlobalColours) / sizeof(kGlobalColours[0]));
    if (index >= 0 && index < count) {
        value_ = kGlobalColours[index];
    }
}

void QColor::setAlpha(int alpha) {
    value_ = (value_ & 0x00ffffffu) | ((static_cast<uint32_t>(alpha) & 0xffu) << 24);
}
