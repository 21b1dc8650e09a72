// The kerning part of the font check: the kerning table's first subtable and the pair
// adjustments of the positioning table, as far as the rasterizer reads them (coverage tables,
// pair sets, class definitions and class records), must lie inside their tables.
#pragma once

#include "engine/core/truetype_span.h"

namespace engine::truetype {

// True when the rasterizer's reads of this kern table stay inside it.
bool kerningUsable(Span kern);
// True when the rasterizer's reads of this GPOS table stay inside it.
bool positioningUsable(Span gpos);

}  // namespace engine::truetype
