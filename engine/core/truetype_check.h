// Proof that a TrueType file is safe for the rasterizer before it reads it. The rasterizer does no
// range checking at all: every offset, count and index it follows comes from the file. Here the
// same structures are walked with every read bounded: the table directory, the character map it
// picks, the metrics, every glyph's outline (composites to a bounded depth, without cycles, their
// transformed coordinates in range) and the kerning data it consults. A file passes only when no
// lookup the rasterizer can make, for any character and any pair of glyphs below the glyph count,
// leaves the tables; damage is also caught by the table checksums. The outline and kerning walks
// live in truetype_outline_check and truetype_kerning_check.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// True when the file is a single TrueType font the rasterizer can read safely; otherwise says why
// in *why.
bool checkTrueType(const std::vector<uint8_t>& ttf, std::string* why);

}  // namespace engine
