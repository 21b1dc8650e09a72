// libFuzzer harness for the store's text: any bytes as the text of a store file, and any entries
// written as one. The first byte's bit 0 clear ends the text with its correct checksum line (a
// store file that a program wrote carries one, so most inputs get it, which lets mutations reach
// the entry lines). A text that decodes must encode to a text that decodes to the same entries and
// encodes the same again; a refusal must say why and leave the caller's entries alone. Entries
// cut from the input (0 between a key and its value, 1 between entries) must come back whole.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/store/store_text.h"

namespace {

const std::string kApp = "tandrelle";

// The text with "crc32 XXXXXXXX\n" over all of it appended.
std::string withChecksum(const std::string& body) {
    char line[32];
    std::snprintf(line, sizeof line, "crc32 %08x\n", engine::crc32(body.data(), body.size()));
    return body + line;
}

void checkDecoding(const std::string& text) {
    const std::map<std::string, std::string> before = {{"kept", "as it was"}};
    std::map<std::string, std::string> entries = before;
    std::string reason;
    if (!engine::decodeStoreText(text, kApp, entries, &reason)) {
        if (reason.empty() || entries != before) {
            std::abort();
        }
        return;
    }
    const std::string again = engine::encodeStoreText(entries, kApp);
    std::map<std::string, std::string> reread;
    if (!engine::decodeStoreText(again, kApp, reread, nullptr) || reread != entries ||
        engine::encodeStoreText(reread, kApp) != again) {
        std::abort();
    }
}

void checkEncoding(const std::string& bytes) {
    std::map<std::string, std::string> entries;
    size_t begin = 0;
    while (begin < bytes.size()) {
        size_t end = bytes.find('\1', begin);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        const std::string entry = bytes.substr(begin, end - begin);
        const size_t split = entry.find('\0');
        entries[entry.substr(0, split)] = split == std::string::npos ? "" : entry.substr(split + 1);
        begin = end + 1;
    }
    std::map<std::string, std::string> decoded;
    std::string reason;
    if (!engine::decodeStoreText(engine::encodeStoreText(entries, kApp), kApp, decoded, &reason) ||
        decoded != entries) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    checkDecoding(data[0] & 1 ? body : withChecksum(body));
    checkEncoding(body);
    return 0;
}
