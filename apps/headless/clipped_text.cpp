// Cutting long words for messages.
#include "apps/headless/clipped_text.h"

std::string clipped(const std::string& word) {
    if (word.size() <= kShownWordBytes) {
        return word;
    }
    size_t end = kShownWordBytes;
    // Back to the start of the character the cut would split (a UTF-8 continuation is 10xxxxxx).
    while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) {
        --end;
    }
    return word.substr(0, end) + "\u2026";
}
