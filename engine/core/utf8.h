// UTF-8 decoding for text layout. Malformed input never fails: each maximal ill-formed
// subsequence becomes one U+FFFD, the way Unicode recommends, so no byte is silently lost.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

constexpr uint32_t kReplacementCharacter = 0xFFFD;

// The code points of the text, with U+FFFD for every malformed sequence.
std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace engine
