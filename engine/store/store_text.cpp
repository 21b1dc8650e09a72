// Encoding and checked decoding of the key-value store's file. Backslash escapes keep every entry
// on one line and keep '=' out of keys: "\\" backslash, "\n" line feed, "\r" carriage return, "\=".
#include "engine/store/store_text.h"

#include <array>
#include <cstdio>
#include <utility>

namespace engine {

namespace {

// Turns a map of entries into one checksummed text and back. Encoding writes the header, then the
// escaped entries in key order, then a checksum over all of that; decoding tests the header, the
// length and the checksum before it parses a single entry. Both directions share the constants
// below, so changing one makes texts saved earlier unreadable. Escaping lets the decoder split the
// body at raw line feeds and each line at its raw '='.
constexpr const char* kHeaderSuffix = "-store 1\n";
constexpr const char* kChecksumPrefix = "crc32 ";
// Must agree with the "%08x" in checksumLine: the decoder finds the checksum line by counting back
// from the end of the text.
constexpr size_t kChecksumDigits = 8;

// Works out the CRC of each byte value bit by bit, lowest bit first, with the reflected
// polynomial. Index 128, for example, shifts seven times down to 1, and the eighth step yields
// 0xEDB88320 itself.
std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

// Used for keys and values alike: parseEntry rejects a second raw '=' in a line, so the value
// "a=b" has to be written as "a\=b".
void appendEscaped(std::string& out, const std::string& s) {
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '=':
                out += "\\=";
                break;
            default:
                out += c;
        }
    }
}

// Parses one entry line (without its line feed); false when it is malformed.
bool parseEntry(const std::string& text, size_t begin, size_t end, std::string& key,
                std::string& value) {
    // The caller passes the same two strings for each line, so what the last entry left must go
    // first.
    key.clear();
    value.clear();
    std::string* field = &key;
    for (size_t i = begin; i < end; ++i) {
        char c = text[i];
        if (c == '=') {
            if (field == &value) {
                return false;
            }
            field = &value;
            continue;
        }
        if (c == '\\') {
            // Steps to the escaped character, so that an escaped '=' is never taken for the
            // separator; a backslash at the end of the line has nothing to escape.
            if (++i == end) {
                return false;
            }
            switch (text[i]) {
                case '\\':
                    c = '\\';
                    break;
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case '=':
                    c = '=';
                    break;
                default:
                    return false;
            }
        }
        *field += c;
    }
    // Still being in the key means there was no separator, which also rejects an empty line. A
    // lone "=" passes as an empty key with an empty value.
    return field == &value;
}

// Pads with zeros to a fixed width, so the line is 15 characters long for any checksum: 0x1a2b
// gives "crc32 00001a2b" and a line feed.
std::string checksumLine(uint32_t crc) {
    char digits[kChecksumDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", crc);
    return std::string(kChecksumPrefix) + digits + "\n";
}

}  // namespace

uint32_t crc32(const char* data, size_t size) {
    static const std::array<uint32_t, 256> table = makeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c = table[(c ^ static_cast<uint8_t>(data[i])) & 0xFF] ^ (c >> 8);
    }
    // With size 0 the two inversions cancel out and the result is 0.
    return c ^ 0xFFFFFFFFu;
}

std::string encodeStoreText(const std::map<std::string, std::string>& entries,
                            const std::string& app) {
    std::string out = app + kHeaderSuffix;
    for (const auto& [key, value] : entries) {
        appendEscaped(out, key);
        out += '=';
        appendEscaped(out, value);
        out += '\n';
    }
    // The checksum is computed before its own line is appended, so it covers the header and the
    // entries but not itself.
    out += checksumLine(crc32(out.data(), out.size()));
    return out;
}

bool decodeStoreText(const std::string& text, const std::string& app,
                     std::map<std::string, std::string>& out, std::string* reason) {
    auto fail = [reason](const char* why) {
        if (reason) {
            *reason = why;
        }
        return false;
    };
    const std::string header = app + kHeaderSuffix;
    // A text shorter than the header compares unequal, so an empty one is refused here as well.
    if (text.compare(0, header.size(), header) != 0) {
        return fail("unknown header");
    }
    // The checksum line is the last line, and the file ends with its line feed.
    const size_t checksumLength = std::string(kChecksumPrefix).size() + kChecksumDigits + 1;
    if (text.size() < header.size() + checksumLength) {
        return fail("no checksum line (truncated)");
    }
    const size_t bodyEnd = text.size() - checksumLength;
    // Without entries this is the header's own line feed. The check also guarantees that the
    // search for a line's end below finds one inside the body.
    if (text[bodyEnd - 1] != '\n') {
        return fail("no checksum line (truncated)");
    }
    if (text.compare(bodyEnd, checksumLength, checksumLine(crc32(text.data(), bodyEnd))) != 0) {
        return fail("checksum mismatch");
    }
    std::map<std::string, std::string> fresh;
    std::string key, value;
    for (size_t begin = header.size(); begin < bodyEnd;) {
        const size_t end = text.find('\n', begin);
        if (!parseEntry(text, begin, end, key, value)) {
            return fail("malformed entry");
        }
        // A repeated key keeps its last value; the encoder writes none, since its map holds each
        // key once.
        fresh[key] = value;
        begin = end + 1;
    }
    // Entries are gathered apart and moved over only now, so a malformed line halfway leaves the
    // caller's map untouched.
    out = std::move(fresh);
    return true;
}

}  // namespace engine
