// UTF-8 decoding: rejects overlong forms, surrogates and values past U+10FFFF by checking the
// second byte's range against the lead byte (the well-formed table of the Unicode standard).
#include "engine/core/utf8.h"

namespace engine {

namespace {

struct LeadInfo {
    int length;         // bytes in the sequence, 0 for a byte that cannot start one
    uint8_t secondLow;  // range of the second byte
    uint8_t secondHigh;
    uint32_t payloadMask;  // bits of the lead byte that carry the value
};

LeadInfo leadInfo(uint8_t b) {
    if (b < 0x80)
        return {1, 0, 0, 0x7F};
    if (b < 0xC2)
        return {0, 0, 0, 0};
    if (b < 0xE0)
        return {2, 0x80, 0xBF, 0x1F};
    if (b == 0xE0)
        return {3, 0xA0, 0xBF, 0x0F};
    if (b == 0xED)
        return {3, 0x80, 0x9F, 0x0F};
    if (b < 0xF0)
        return {3, 0x80, 0xBF, 0x0F};
    if (b == 0xF0)
        return {4, 0x90, 0xBF, 0x07};
    if (b < 0xF4)
        return {4, 0x80, 0xBF, 0x07};
    if (b == 0xF4)
        return {4, 0x80, 0x8F, 0x07};
    return {0, 0, 0, 0};
}

}  // namespace

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const uint8_t lead = static_cast<uint8_t>(text[i]);
        const LeadInfo info = leadInfo(lead);
        if (info.length == 0) {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        uint32_t value = lead & info.payloadMask;
        size_t next = i + 1;
        bool complete = true;
        for (int k = 1; k < info.length; ++k, ++next) {
            const uint8_t low = k == 1 ? info.secondLow : 0x80;
            const uint8_t high = k == 1 ? info.secondHigh : 0xBF;
            if (next >= size || static_cast<uint8_t>(text[next]) < low ||
                static_cast<uint8_t>(text[next]) > high) {
                complete = false;
                break;
            }
            value = value << 6 | (static_cast<uint8_t>(text[next]) & 0x3F);
        }
        out.push_back(complete ? value : kReplacementCharacter);
        i = next;
    }
    return out;
}

}  // namespace engine
