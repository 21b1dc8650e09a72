// The store file and its fallback beside it: which one the store goes on from, what it says, where
// the first save goes, and that the progress of the other one is still on disk afterwards. A store
// file that cannot be read comes from a replaced open call, which refuses even root.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "engine/store/key_value_store.h"
#include "engine/store/store_text.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::FileCalls;
using engine::FileKeyValueStore;
using testing_support::LogCapture;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace fs = std::filesystem;

constexpr const char* kApp = "tandrelle";
using Entries = std::map<std::string, std::string>;

// The progress before the store file became unreadable, and the progress made beside it since.
const Entries kLevel7 = {{"Mosswick", "1,1,7,700,5,7"}, {"other", "before"}};
const Entries kLevel12 = {{"Mosswick", "1,1,12,1200,5,12"}};
const Entries kNone;
const std::string kChange = "1,0,12,1200,5,12";

// Saved-at times, in seconds since 1970.
constexpr time_t kEarlier = 1700000000;
constexpr time_t kLater = kEarlier + 90;

void writeStore(const std::string& path, const Entries& entries, time_t savedAt) {
    ASSERT_TRUE(writeFile(path, engine::encodeStoreText(entries, kApp)));
    const struct timespec times[2] = {{savedAt, 0}, {savedAt, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// What a start with only the store file at path reads from it.
Entries decoded(const std::string& path) {
    Entries entries;
    std::string reason;
    EXPECT_TRUE(engine::decodeStoreText(readFile(path), kApp, entries, &reason)) << path;
    return entries;
}

std::set<std::string> namesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

int openDenied(const char* path, int flags) {
    const std::string p = path;
    if (p.size() >= 9 && p.compare(p.size() - 9, 9, "/store.kv") == 0) {
        errno = EACCES;
        return -1;
    }
    return ::open(path, flags);
}

const FileCalls kSystem = engine::systemFileCalls();
const FileCalls kStoreFileDenied = {openDenied, ::read};

struct Pair {
    const char* name;
    void (*prepare)(const std::string& dir);  // the store is dir/store.kv
    FileCalls calls;
    const Entries* startsWith;
    const char* message;  // a fragment of the one line logged; "" when nothing is logged
    const char* savedTo;  // where the first save lands, relative to dir
    // Every file in dir after the first save, and what those kept aside hold.
    std::set<std::string> files;
    std::map<std::string, const Entries*> kept;
};

void PrintTo(const Pair& pair, std::ostream* out) {
    *out << pair.name;
}

const Pair kPairs[] = {
    {"OnlyTheStoreFile",
     [](const std::string& dir) { writeStore(dir + "/store.kv", kLevel7, kEarlier); },
     kSystem,
     &kLevel7,
     "",
     "store.kv",
     {"store.kv"},
     {}},
    {"OnlyTheFallback",
     [](const std::string& dir) { writeStore(dir + "/store.kv.fallback", kLevel12, kEarlier); },
     kSystem,
     &kLevel12,
     "store.kv is not there but",
     "store.kv",
     {"store.kv"},
     {}},
    {"TheStoreFileIsNewer",
     [](const std::string& dir) {
         writeStore(dir + "/store.kv", kLevel7, kLater);
         writeStore(dir + "/store.kv.fallback", kLevel12, kEarlier);
     },
     kSystem,
     &kLevel7,
     "store.kv.fallback (saved 2023-11-14 22:13:20.000 UTC) is older than",
     "store.kv",
     {"store.kv", "store.kv.fallback.older-1"},
     {{"store.kv.fallback.older-1", &kLevel12}}},
    {"TheFallbackIsNewer",
     [](const std::string& dir) {
         writeStore(dir + "/store.kv", kLevel7, kEarlier);
         writeStore(dir + "/store.kv.fallback", kLevel12, kLater);
     },
     kSystem,
     &kLevel12,
     "store.kv.fallback (saved 2023-11-14 22:14:50.000 UTC) is newer than",
     "store.kv",
     {"store.kv", "store.kv.older-1"},
     {{"store.kv.older-1", &kLevel7}}},
    {"SavedAtTheSameTime",
     [](const std::string& dir) {
         writeStore(dir + "/store.kv", kLevel7, kEarlier);
         writeStore(dir + "/store.kv.fallback", kLevel12, kEarlier);
     },
     kSystem,
     &kLevel12,
     "were saved at the same time",
     "store.kv",
     {"store.kv", "store.kv.older-1"},
     {{"store.kv.older-1", &kLevel7}}},
    // A start killed after the fallback's progress was moved back but before it was removed.
    {"BothHoldTheSame",
     [](const std::string& dir) {
         writeStore(dir + "/store.kv", kLevel12, kLater);
         writeStore(dir + "/store.kv.fallback", kLevel12, kEarlier);
     },
     kSystem,
     &kLevel12,
     "holds what it holds; removed it",
     "store.kv",
     {"store.kv"},
     {}},
    {"StoreFileUnreadable",
     [](const std::string& dir) {
         writeStore(dir + "/store.kv", kLevel7, kLater);
         writeStore(dir + "/store.kv.fallback", kLevel12, kEarlier);
     },
     kStoreFileDenied,
     &kLevel12,
     "Permission denied. It is left as it is; the game goes on from the progress saved beside it",
     "store.kv.fallback",
     {"store.kv", "store.kv.fallback"},
     {{"store.kv", &kLevel7}}},
    {"StoreFileDamaged",
     [](const std::string& dir) {
         ASSERT_TRUE(writeFile(dir + "/store.kv", "not a store"));
         writeStore(dir + "/store.kv.fallback", kLevel12, kEarlier);
     },
     kSystem,
     &kLevel12,
     "kept it as",
     "store.kv",
     {"store.kv", "store.kv.damaged-1"},
     {}},
    {"FallbackDamaged",
     [](const std::string& dir) {
         writeStore(dir + "/store.kv", kLevel7, kEarlier);
         ASSERT_TRUE(writeFile(dir + "/store.kv.fallback", "not a store"));
     },
     kSystem,
     &kLevel7,
     "store.kv.fallback is damaged (",
     "store.kv",
     {"store.kv", "store.kv.fallback.damaged-1"},
     {}},
    {"FallbackUnreadable",
     [](const std::string& dir) {
         writeStore(dir + "/store.kv", kLevel7, kEarlier);
         ASSERT_EQ(::mkfifo((dir + "/store.kv.fallback").c_str(), 0600), 0);
     },
     kSystem,
     &kLevel7,
     "is a FIFO, not a file; it is left as it is; the game goes on from",
     "store.kv",
     {"store.kv", "store.kv.fallback"},
     {}},
};

class StoreAndFallback : public ::testing::TestWithParam<Pair> {
  protected:
    TempDir dir;
    LogCapture log;
};

TEST_P(StoreAndFallback, GoesOnFromTheNewerAndKeepsTheOther) {
    const Pair& pair = GetParam();
    pair.prepare(dir.path());

    FileKeyValueStore store(dir.file("store.kv"), kApp, pair.calls);
    EXPECT_EQ(store.entries(), *pair.startsWith);
    if (std::string(pair.message).empty()) {
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    } else {
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find(pair.message), std::string::npos) << log.lines()[0].text;
    }

    ASSERT_TRUE(store.setString("Mosswick", kChange));
    EXPECT_EQ(store.savePath(), dir.file(pair.savedTo));
    Entries saved = *pair.startsWith;
    saved["Mosswick"] = kChange;
    EXPECT_EQ(decoded(dir.file(pair.savedTo)), saved);
    EXPECT_EQ(namesIn(dir.path()), pair.files);
    for (const auto& [name, entries] : pair.kept) {
        EXPECT_EQ(decoded(dir.file(name)), *entries) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, StoreAndFallback, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

// The store file stops being readable, the game plays on beside it, and the file is made readable
// again: the next start goes on from the progress made beside it, and the first save puts it back
// into the store file with nothing left behind but the older progress, kept aside.
TEST(StoreAndFallbackOverTime, ProgressMadeBesideAnUnreadableStoreIsTheOneGoneOnFrom) {
    TempDir dir;
    LogCapture log;
    const std::string path = dir.file("store.kv");
    writeStore(path, kLevel7, kEarlier);
    {
        FileKeyValueStore unreadable(path, kApp, kStoreFileDenied);
        ASSERT_TRUE(unreadable.setString("Mosswick", kLevel12.at("Mosswick")));
    }
    {
        FileKeyValueStore again(path, kApp, kStoreFileDenied);
        EXPECT_EQ(again.getString("Mosswick"), kLevel12.at("Mosswick"));
    }
    log.clear();

    FileKeyValueStore readable(path, kApp);
    EXPECT_EQ(readable.getString("Mosswick"), kLevel12.at("Mosswick"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("is newer than"), std::string::npos) << log.lines()[0].text;
    ASSERT_TRUE(readable.setString("Mosswick", kChange));
    EXPECT_EQ(readable.savePath(), path);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"store.kv", "store.kv.older-1"}));
    EXPECT_EQ(decoded(path + ".older-1"), kLevel7);

    // And the one after reads the store file alone, saying nothing.
    log.clear();
    EXPECT_EQ(FileKeyValueStore(path, kApp).getString("Mosswick"), kChange);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
