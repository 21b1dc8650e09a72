// Integrity checks on a TrueType file before the rasterizer trusts it. The rasterizer does no
// range checking, so a damaged file (truncated, overwritten, not a font at all) would be read past
// its end; here the table directory must lie inside the file and every table the rasterizer reads
// must be present, inside the file and match its checksum. This catches damage, not a file crafted
// to pass the checksums: fonts come from the game's own assets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// True when the file is a single, undamaged TrueType font; otherwise says why in *why.
bool checkTrueType(const std::vector<uint8_t>& ttf, std::string* why);

}  // namespace engine
