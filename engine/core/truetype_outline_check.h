// The outline part of the font check: every glyph decoded as the rasterizer decodes it (flags,
// coordinates, contour starts, composite components), with every read inside the glyph's data,
// composites without cycles and at most kMaxComponentDepth deep, transformed coordinates within
// 16 bits and at most kMaxGlyphVertices vertices a glyph.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/truetype_span.h"

namespace engine::truetype {

constexpr int kMaxGlyphVertices = 16384;
constexpr int kMaxComponentDepth = 8;

// The first glyph below the count whose outline the rasterizer cannot read safely, or nothing;
// loca must hold glyphCount + 1 entries.
std::optional<uint32_t> firstUnsafeGlyph(Span loca, Span glyf, bool longOffsets,
                                         uint32_t glyphCount);

}  // namespace engine::truetype
