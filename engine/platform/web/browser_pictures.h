// The page's pictures travel as WebP, which the engine's decoder does not read, and which the
// browser decodes off the page's thread. Before the game starts, every WebP picture in a folder of
// the file system is decoded by the browser and written back under its PNG name as a PNG with
// stored (uncompressed) data, which the engine's decoder reads at copying speed: neither the first
// frame nor any later one waits for a picture to inflate.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Decodes every "NAME.webp" in the folder into "NAME.png" (and removes the WebP), then calls done
// from the browser's event loop. A picture the browser cannot decode is said on the console and
// left out, so the game reports it missing as it would any other.
void decodePicturesInBrowser(const std::string& folder, std::function<void()> done);

}  // namespace engine
