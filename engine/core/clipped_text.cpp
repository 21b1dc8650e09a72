// Cutting long words and escaping raw bytes for messages.
#include "engine/core/clipped_text.h"

#include <cstdio>

namespace {

constexpr const char* kEllipsis = "...";
constexpr size_t kEllipsisChars = 3;

// The byte as it shows in an excerpt: itself, or an escape.
std::string escaped(unsigned char byte) {
    if (byte == '\\' || byte == '"') {
        return std::string{'\\', static_cast<char>(byte)};
    }
    if (byte >= 0x20 && byte <= 0x7e) {
        return std::string(1, static_cast<char>(byte));
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    return hex;
}

}  // namespace

std::string clipped(const std::string& word, size_t maxBytes) {
    if (word.size() <= maxBytes) {
        return word;
    }
    size_t end = maxBytes;
    // Back to the start of the character the cut would split (a UTF-8 continuation is 10xxxxxx).
    while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) {
        --end;
    }
    return word.substr(0, end) + "\u2026";
}

std::string escapedExcerpt(const std::string& bytes, size_t maxChars) {
    std::string whole;
    std::string shown;  // the whole escapes that fit before an ellipsis
    for (const char byte : bytes) {
        whole += escaped(static_cast<unsigned char>(byte));
        if (whole.size() + kEllipsisChars <= maxChars) {
            shown = whole;
        } else if (whole.size() > maxChars) {
            return shown + std::string(kEllipsis).substr(0, maxChars);
        }
    }
    return whole;
}
