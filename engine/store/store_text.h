// The text form of the key-value store's file: a header line naming the application whose store it
// is ("<app>-store 1"), one escaped "key=value" line per entry, and a closing CRC-32 line over
// everything before it, so that any damage is detected.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

std::string encodeStoreText(const std::map<std::string, std::string>& entries,
                            const std::string& app);
// Fills out only when the whole text is intact and is app's; otherwise says why in *reason and
// leaves out alone.
bool decodeStoreText(const std::string& text, const std::string& app,
                     std::map<std::string, std::string>& out, std::string* reason);
// CRC-32 (IEEE 802.3, the zlib polynomial).
uint32_t crc32(const char* data, size_t size);

}  // namespace engine
