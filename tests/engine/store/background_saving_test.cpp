// The file store saving on its writer thread: the newest text reaches the file, nothing is lost
// when the store goes away or is flushed right after a change, a failed write is reported by
// flush() and the next change, and the writer keeps the crash-safe replacement (no temporary
// files left beside the store).
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/store/background_writer.h"
#include "engine/store/key_value_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::BackgroundWriter;
using engine::FileKeyValueStore;
using engine::Saving;
using testing_support::LogCapture;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// The application the stores belong to, named in their header: the game's, so that the files
// written are the game's own format.
constexpr const char* kApp = "tandrelle";

namespace fs = std::filesystem;

class BackgroundSaving : public ::testing::Test {
  protected:
    std::string path() const { return dir.file("store.kv"); }
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    TempDir dir;
    LogCapture log;
};

TEST_F(BackgroundSaving, TheNewestTextIsOnDiskAfterFlushAndAfterTheStoreGoes) {
    for (const bool byFlush : {true, false}) {
        SCOPED_TRACE(byFlush ? "flush" : "destruction");
        fs::remove(path());
        {
            FileKeyValueStore store(path(), kApp, Saving::InBackground);
            for (int i = 0; i < 200; ++i) {
                ASSERT_TRUE(store.setString("Mosswick", "level " + std::to_string(i)));
            }
            ASSERT_TRUE(store.setString("other", "kept"));
            if (byFlush) {
                EXPECT_TRUE(store.flush());
                FileKeyValueStore reader(path(), kApp);
                EXPECT_EQ(reader.getString("Mosswick"), "level 199");
                EXPECT_EQ(reader.getString("other"), "kept");
            }
        }
        FileKeyValueStore reader(path(), kApp);
        EXPECT_EQ(reader.getString("Mosswick"), "level 199");
        EXPECT_EQ(reader.getString("other"), "kept");
        EXPECT_EQ(files(), (std::set<std::string>{"store.kv"}));
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(BackgroundSaving, AFailedWriteIsReportedByFlushAndByTheNextChange) {
    FileKeyValueStore store(path(), kApp, Saving::InBackground);
    // A folder appears in the file's place: the temporary file cannot be renamed over it.
    ASSERT_TRUE(writeFile(path() + "/inside", "x"));
    store.setString("k", "v");
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.setString("k", "w"));
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getString("k"), "w");
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines()[0].text.find("cannot save " + path()), std::string::npos)
        << log.lines()[0].text;
    EXPECT_EQ(readFile(path() + "/inside"), "x");

    // Once the place is free again, the next save goes through and clears the failure.
    fs::remove_all(path());
    store.setString("k", "x");
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.setString("k", "y"));
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(FileKeyValueStore(path(), kApp).getString("k"), "y");
}

TEST_F(BackgroundSaving, ChecksThatNeedNoDiskStillFailAtOnce) {
    FileKeyValueStore store(path(), kApp, Saving::InBackground);
    EXPECT_FALSE(store.setString("huge", std::string(engine::kStoreFileLimit, 'h')));
    // The refused change is not on disk, and flush says so to a caller about to stop.
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(fs::exists(path()));
}

TEST(BackgroundWriter, WritesOnlyTheNewestOfTheTextsQueuedDuringAWrite) {
    std::mutex gate;
    std::vector<std::string> written;
    std::unique_lock<std::mutex> holdFirstWrite(gate);
    BackgroundWriter writer([&](const std::string& text) {
        std::lock_guard<std::mutex> wait(gate);
        written.push_back(text);
        return true;
    });
    // "first" is being written (or about to be) while the others queue up behind it.
    writer.submit("first");
    writer.submit("second");
    writer.submit("third");
    holdFirstWrite.unlock();
    EXPECT_TRUE(writer.waitUntilWritten());
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), "third");
    EXPECT_LE(written.size(), 2u);
}

}  // namespace
