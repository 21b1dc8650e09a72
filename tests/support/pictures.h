// Generated PNG fixtures: pictures of a given size, filled with one colour or a pattern that tells
// texels apart, written where a test's asset root expects them.
#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

// Writes a w x h PNG filled with one RGBA colour; returns false on failure.
bool writeSolidPng(const std::string& path, int w, int h, uint32_t rgba = 0xff8040ffu);
// Writes a PNG whose texel (x, y) has red = x, green = y, blue = 7, alpha = 255 (x, y < 256).
bool writeGradientPng(const std::string& path, int w, int h);
// The TrueType font the game ships (fonts/arial.ttf in the built assets).
std::string builtFontPath();
// The folder of the built assets.
std::string builtAssetDir();

}  // namespace testing_support
