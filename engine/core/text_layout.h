// Lays a UTF-8 string out in a box: explicit line breaks, word wrap at the box width (a word longer
// than the box is broken between letters), and left/centre/right, top/centre/bottom alignment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/font.h"
#include "engine/core/geometry.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct PlacedGlyph {
    uint32_t codepoint = 0;
    // Bitmap box in the label's content space: origin at the top left of the box, y downwards.
    float x = 0.0f, y = 0.0f;
    int width = 0, height = 0;
    int line = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // only glyphs with ink
    std::vector<float> lineWidths;
    Size box;     // the box laid out in (the text's extent when the box was 0 x 0)
    Size extent;  // width of the widest line, height of all lines
};

// box.width 0 means no wrapping; box 0 x 0 means the box is the text's own extent.
TextLayout layoutText(const Font& font, const std::string& utf8, Size box, HAlign h, VAlign v);

}  // namespace engine
