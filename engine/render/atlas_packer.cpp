// Shelf packing: fill the open shelf left to right, open a new one below when a rectangle does not
// fit beside the others.
#include "engine/render/atlas_packer.h"

namespace engine {

AtlasPacker::AtlasPacker(int pageWidth, int pageHeight, int gap)
    : pageWidth_(pageWidth), pageHeight_(pageHeight), gap_(gap) {}

bool AtlasPacker::fitsEmpty(int width, int height) const {
    return width > 0 && height > 0 && width + 2 * gap_ <= pageWidth_ &&
           height + 2 * gap_ <= pageHeight_;
}

bool AtlasPacker::place(int width, int height, AtlasSlot* slot) {
    if (!fitsEmpty(width, height)) {
        return false;
    }
    const int w = width + 2 * gap_;
    const int h = height + 2 * gap_;
    // Work on copies so that a refusal leaves the open shelf usable for smaller rectangles.
    int shelfY = shelfY_, shelfHeight = shelfHeight_, cursorX = cursorX_;
    if (cursorX + w > pageWidth_) {
        shelfY += shelfHeight;
        shelfHeight = 0;
        cursorX = 0;
    }
    if (shelfY + h > pageHeight_) {
        return false;
    }
    slot->x = cursorX + gap_;
    slot->y = shelfY + gap_;
    shelfY_ = shelfY;
    shelfHeight_ = h > shelfHeight ? h : shelfHeight;
    cursorX_ = cursorX + w;
    return true;
}

}  // namespace engine
