// Places rectangles on a fixed-size page in shelves (rows as tall as their tallest entry), with a
// gap around each so that filtering never reads a neighbour's texels. Pure bookkeeping, no GL.
#pragma once

namespace engine {

struct AtlasSlot {
    int x = 0, y = 0;  // where the rectangle's first texel goes, origin top left
};

class AtlasPacker {
  public:
    // gap: empty texels kept on every side of each rectangle.
    AtlasPacker(int pageWidth, int pageHeight, int gap);

    // Finds room for a width x height rectangle; false when the page has none left.
    bool place(int width, int height, AtlasSlot* slot);
    // Whether a rectangle this size could go on an empty page.
    bool fitsEmpty(int width, int height) const;

  private:
    int pageWidth_, pageHeight_, gap_;
    int shelfY_ = 0;       // top of the open shelf
    int shelfHeight_ = 0;  // its height so far (gaps included)
    int cursorX_ = 0;      // next free column on the open shelf
};

}  // namespace engine
