// libFuzzer harness for the store file: any bytes as "store.kv", opened the way the game opens
// its store at start. The first byte's bit 0 clear ends the bytes with their correct checksum line
// (as in the store text harness); bit 1 set puts the bytes behind a symbolic link, as a player
// may keep the file elsewhere. An intact file must give exactly its entries and stay untouched; a
// damaged one must be kept whole as its first damaged copy, said in the log, and the store must
// start empty. Either way the next change must reach the disk where the file really is and read
// back the same in a store opened afresh.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_text.h"
#include "tests/fuzz/require.h"

namespace {

namespace fs = std::filesystem;

const std::string kApp = "tandrelle";

const fs::path& scratchFolder() {
    static const fs::path folder = [] {
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return fs::path(dir) / ("tandrelle_store_fuzz_" + std::to_string(getpid()));
    }();
    return folder;
}

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::abort();
    }
}

std::string withChecksum(const std::string& body) {
    char line[32];
    std::snprintf(line, sizeof line, "crc32 %08x\n", engine::crc32(body.data(), body.size()));
    return body + line;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The harness checks what the store says; nothing of it needs to reach the fuzzer's output.
    engine::setLogThreshold(engine::LogPriority::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string bytes = data[0] & 1 ? body : withChecksum(body);
    const bool linked = data[0] & 2;

    const fs::path& folder = scratchFolder();
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "store.kv";
    const fs::path real = linked ? folder / "elsewhere.kv" : path;
    writeFile(real, bytes);
    if (linked) {
        fs::create_symlink("elsewhere.kv", path);
    }

    std::map<std::string, std::string> expected;
    std::string reason;
    const bool intact = engine::decodeStoreText(bytes, kApp, expected, &reason);
    std::string errors;
    engine::setLogSink([&errors](engine::LogPriority, const std::string&, const std::string& text) {
        errors += text + "\n";
    });
    {
        engine::FileKeyValueStore store(path.string(), kApp);
        require(store.savePath() == real.string());
        std::string now;
        if (intact) {
            require(store.entries() == expected && errors.empty());
            require(readFile(real, now) && now == bytes);
        } else {
            const fs::path copy = real.string() + ".damaged-1";
            require(store.entries().empty() && !fs::exists(real));
            require(readFile(copy, now) && now == bytes);
            require(errors.find(copy.string()) != std::string::npos &&
                    errors.find(reason) != std::string::npos);
        }
        expected = store.entries();
        expected["Mosswick"] = "1,1,7,4200,9,7";
        require(store.setString("Mosswick", "1,1,7,4200,9,7"));
        require(!linked || fs::is_symlink(path));
    }
    engine::FileKeyValueStore reopened(path.string(), kApp);
    require(reopened.entries() == expected);
    engine::setLogSink(nullptr);
    fs::remove_all(folder);
    return 0;
}
