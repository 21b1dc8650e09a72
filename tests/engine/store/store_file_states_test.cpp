// The file-backed store against every kind of thing that can sit where its file should be: what it
// loads, what it says, where its first save goes, and that a file it could not read is still
// exactly as it was afterwards. Failures a file system does not give on demand (a permission error
// to root, an I/O error, memory running out) come from replaced system calls.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <new>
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

// The application the stores belong to, named in their header: the game's, so that the files
// written are the game's own format.
constexpr const char* kApp = "tandrelle";

namespace fs = std::filesystem;

// Level 9 with a score of 4321: the progress that must never be lost.
const std::map<std::string, std::string> kGoodEntries = {{"Mosswick", "1,1,9,4321,7,9"},
                                                         {"other", "value"}};
// Differs from the Mosswick entry in kGoodEntries, so reading it back proves that the new save
// landed and not that old progress was found.
const std::string kNewProfile = "0,1,2,30,4,2";

std::string goodText() {
    return engine::encodeStoreText(kGoodEntries, kApp);
}

// Turns the score 4321 into 5321 and leaves the checksum as it was: the text keeps its length and
// shape, and only the checksum gives the change away.
std::string damagedText() {
    std::string text = goodText();
    text[text.find("4321")] = '5';
    return text;
}

bool isStoreFile(const char* path) {
    const std::string p = path;
    // The suffix is 9 characters long. The size test comes first because size() - 9 would wrap
    // round for a shorter path.
    return p.size() >= 9 && p.compare(p.size() - 9, 9, "/store.kv") == 0;
}

// Refuses only paths ending in /store.kv. The fallback file beside it still opens normally, as on
// a system where a single file has the wrong permissions.
int openDenied(const char* path, int flags) {
    if (isStoreFile(path)) {
        errno = EACCES;
        return -1;
    }
    return ::open(path, flags);
}

// The file opens normally and fails only once it is read, a different path through the store from
// a refused open.
ssize_t readFails(int, void*, size_t) {
    errno = EIO;
    return -1;
}

// Stands for an allocation that fails while the file is being loaded. If the store let the
// exception out, made.get() in start() would rethrow it and the test would fail.
ssize_t readOutOfMemory(int, void*, size_t) {
    throw std::bad_alloc();
}

// What is at path, without following a link or opening a FIFO: enough to tell any change.
std::string snapshot(const std::string& path) {
    struct stat info {};
    // lstat and not stat, so a link is described as a link even when its target is missing, loops
    // or is a device.
    if (::lstat(path.c_str(), &info) != 0) {
        return "missing";
    }
    if (S_ISLNK(info.st_mode)) {
        // Records only where the link points. A save that goes through the link and changes the
        // target therefore leaves the snapshot equal, which is what leftAlone means for the link
        // cases.
        return "link to " + fs::read_symlink(path).string();
    }
    if (S_ISREG(info.st_mode)) {
        // The permission bits are part of the snapshot, printed in decimal: mode 0644 shows as
        // 420.
        return "file " + std::to_string(info.st_mode & 07777) + ": " + readFile(path);
    }
    if (S_ISDIR(info.st_mode)) {
        std::string names = "folder:";
        for (const auto& entry : fs::directory_iterator(path)) {
            names += " " + entry.path().filename().string() + "=" + readFile(entry.path());
        }
        return names;
    }
    // A FIFO is told by its type alone, since opening one for reading would wait for a writer.
    return S_ISFIFO(info.st_mode) ? "fifo" : "other";
}

// Every name under dir, relative to it, without following links.
std::set<std::string> namesUnder(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        names.insert(entry.path().lexically_relative(dir).string());
    }
    return names;
}

// One row describes a whole start and first save: what is put in place, which system calls the
// store gets, and what must be loaded, logged, saved and left behind.
struct FileState {
    const char* name;
    // Returns void because the ASSERT_ macros used in these functions need a void function.
    void (*prepare)(const std::string& dir);  // dir holds the store as dir/store.kv
    FileCalls calls;
    bool keepsProgress;           // the store starts with kGoodEntries
    bool leftAlone;               // store.kv is exactly as it was after the first save
    const char* message;          // a fragment of the one line logged; "" when nothing is logged
    const char* savedTo;          // where the first save lands, relative to dir; "" for nowhere
    std::set<std::string> files;  // every name under dir after the save
};

void PrintTo(const FileState& state, std::ostream* out) {
    *out << state.name;
}

// Has to stand above kStates: objects in one file are initialised from top to bottom, and the
// table copies this one.
const FileCalls kSystem = engine::systemFileCalls();

void writeGood(const std::string& dir) {
    ASSERT_TRUE(writeFile(dir + "/store.kv", goodText()));
}

// The rows fall into groups. Where the path is free, good or merely damaged, the save goes to
// store.kv itself; where it is a link that can be followed, to the link's target; where it cannot
// be read, to store.kv.fallback, with the original untouched. Fifo, for example, starts empty,
// logs one line, saves to the fallback and ends with both names in the folder.
const FileState kStates[] = {
    {"Missing", [](const std::string&) {}, kSystem, false, false, "", "store.kv", {"store.kv"}},
    {"Good", writeGood, kSystem, true, false, "", "store.kv", {"store.kv"}},
    {"DamagedText",
     [](const std::string& dir) { ASSERT_TRUE(writeFile(dir + "/store.kv", damagedText())); },
     kSystem,
     false,
     false,
     "checksum mismatch); kept it as",
     "store.kv",
     {"store.kv", "store.kv.damaged-1"}},
    {"PermissionDenied",
     writeGood,
     {openDenied, ::read},
     false,
     true,
     "Permission denied",
     "store.kv.fallback",
     {"store.kv", "store.kv.fallback"}},
    {"ReadError",
     writeGood,
     {kSystem.open, readFails},
     false,
     true,
     "Input/output error",
     "store.kv.fallback",
     {"store.kv", "store.kv.fallback"}},
    {"OutOfMemory",
     writeGood,
     {kSystem.open, readOutOfMemory},
     false,
     true,
     "not enough memory",
     "store.kv.fallback",
     {"store.kv", "store.kv.fallback"}},
    {"Folder",
     [](const std::string& dir) { ASSERT_TRUE(writeFile(dir + "/store.kv/inside", "x")); },
     kSystem,
     false,
     true,
     "is a folder",
     "store.kv.fallback",
     {"store.kv", "store.kv/inside", "store.kv.fallback"}},
    {"Fifo",
     [](const std::string& dir) { ASSERT_EQ(::mkfifo((dir + "/store.kv").c_str(), 0600), 0); },
     kSystem,
     false,
     true,
     "is a FIFO",
     "store.kv.fallback",
     {"store.kv", "store.kv.fallback"}},
    {"DeviceBehindALink",
     [](const std::string& dir) { fs::create_symlink("/dev/zero", dir + "/store.kv"); },
     kSystem,
     false,
     true,
     "/dev/zero is a device",
     "store.kv.fallback",
     {"store.kv", "store.kv.fallback"}},
    {"LinkToAGoodFile",
     [](const std::string& dir) {
         ASSERT_TRUE(writeFile(dir + "/real/store.kv", goodText()));
         // A relative target is resolved from the folder holding the link, so this points to
         // dir/real/store.kv. The save must replace that file and not the link.
         fs::create_symlink("real/store.kv", dir + "/store.kv");
     },
     kSystem,
     true,
     true,
     "",
     "real/store.kv",
     {"store.kv", "real", "real/store.kv"}},
    {"LinkToNothingYet",
     [](const std::string& dir) { fs::create_symlink("real/store.kv", dir + "/store.kv"); },
     kSystem,
     false,
     true,
     "",
     "real/store.kv",
     {"store.kv", "real", "real/store.kv"}},
    {"LinkLoop",
     [](const std::string& dir) {
         // The two links point at each other, so following them never reaches a file.
         fs::create_symlink("loop.kv", dir + "/store.kv");
         fs::create_symlink("store.kv", dir + "/loop.kv");
     },
     kSystem,
     false,
     true,
     "round in a loop",
     "store.kv.fallback",
     {"store.kv", "loop.kv", "store.kv.fallback"}},
    {"TooLarge",
     [](const std::string& dir) {
         ASSERT_TRUE(writeFile(dir + "/store.kv", goodText()));
         // Grows the file with zero bytes to one byte past the limit, the smallest size that must
         // be refused.
         fs::resize_file(dir + "/store.kv", engine::kStoreFileLimit + 1);
     },
     kSystem,
     false,
     true,
     "larger than a store file can be",
     "store.kv.fallback",
     {"store.kv", "store.kv.fallback"}},
    {"LeftoverTemporaryFiles",
     [](const std::string& dir) {
         writeGood(dir);
         // The two names with a six-character ending are removed at the start, whatever their size
         // or content; the one ending in "notes" does not have that form and stays.
         ASSERT_TRUE(writeFile(dir + "/store.kv.tmp-a1B2c3", std::string(300000, 'x')));
         ASSERT_TRUE(writeFile(dir + "/store.kv.tmp-Zz9yY8", goodText().substr(0, 20)));
         ASSERT_TRUE(writeFile(dir + "/store.kv.tmp-notes", "someone else's"));
     },
     kSystem,
     true,
     false,
     "removed 2 temporary file(s)",
     "store.kv",
     {"store.kv", "store.kv.tmp-notes"}},
    {"UnreadableWithProgressSavedBesideIt",
     [](const std::string& dir) {
         ASSERT_EQ(::mkfifo((dir + "/store.kv").c_str(), 0600), 0);
         // The unreadable FIFO sends the store to the fallback, and here that file already holds
         // progress from an earlier run, which must be loaded and not overwritten by an empty
         // start.
         ASSERT_TRUE(writeFile(dir + "/store.kv.fallback", goodText()));
     },
     kSystem,
     true,
     true,
     "goes on from the progress saved beside it",
     "store.kv.fallback",
     {"store.kv", "store.kv.fallback"}},
    {"UnreadableAndNoRoomBesideIt",
     [](const std::string& dir) {
         ASSERT_EQ(::mkfifo((dir + "/store.kv").c_str(), 0600), 0);
         // A folder under the fallback's name takes away the last place to save, so the setter
         // must return false and savePath() must be empty.
         fs::create_directory(dir + "/store.kv.fallback");
     },
     kSystem,
     false,
     true,
     "progress is not saved",
     "",
     {"store.kv", "store.kv.fallback"}},
};

class StoreFileState : public ::testing::TestWithParam<FileState> {
  protected:
    std::string path() const { return dir.file("store.kv"); }

    // Makes the store in a thread of its own, so that a start that blocks fails the test instead
    // of hanging it; a start blocked on a FIFO is set free by opening the FIFO for writing.
    std::unique_ptr<FileKeyValueStore> start(const FileCalls& calls) {
        auto made = std::async(std::launch::async, [this, calls] {
            return std::make_unique<FileKeyValueStore>(path(), kApp, calls);
        });
        if (made.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the store's start blocked";
            const int fd = ::open(path().c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
            }
        }
        return made.get();
    }

    TempDir dir;
    LogCapture log;
};

TEST_P(StoreFileState, StartsSafelyAndNeverReplacesWhatItCouldNotRead) {
    const FileState& state = GetParam();
    state.prepare(dir.path());
    const std::string before = snapshot(path());

    const std::unique_ptr<FileKeyValueStore> store = start(state.calls);
    const std::map<std::string, std::string> none;
    EXPECT_EQ(store->entries(), state.keepsProgress ? kGoodEntries : none);
    if (std::string(state.message).empty()) {
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    } else {
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find(state.message), std::string::npos)
            << log.lines()[0].text;
    }
    if (state.leftAlone && !log.lines().empty()) {
        // It says which file it left alone and where the progress goes instead.
        const std::string& text = log.lines()[0].text;
        EXPECT_NE(text.find(path()), std::string::npos) << text;
        EXPECT_NE(text.find("left as"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string(state.savedTo).empty() ? "not saved" : state.savedTo),
                  std::string::npos)
            << text;
    }

    const bool saved = store->setString("Mosswick", kNewProfile);
    if (std::string(state.savedTo).empty()) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(store->savePath(), "");
    } else {
        EXPECT_TRUE(saved);
        EXPECT_EQ(fs::path(store->savePath()).lexically_normal(),
                  fs::path(dir.file(state.savedTo)).lexically_normal());
        EXPECT_EQ(FileKeyValueStore(dir.file(state.savedTo), kApp).getString("Mosswick"),
                  kNewProfile);
    }
    if (state.leftAlone) {
        EXPECT_EQ(snapshot(path()), before);
    }
    if (state.files.count("store.kv.damaged-1") != 0) {
        EXPECT_EQ(readFile(path() + ".damaged-1"), damagedText());
    }
    EXPECT_EQ(namesUnder(dir.path()), state.files);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreFileState, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

class DamagedCopies : public ::testing::Test {
  protected:
    std::string path() const { return dir.file("store.kv"); }

    TempDir dir;
    LogCapture log;
};

TEST_F(DamagedCopies, EachDamageGetsACopyOfItsOwnAndTheNewestFiveStay) {
    // A copy an earlier version kept is never touched.
    ASSERT_TRUE(writeFile(path() + ".damaged", "older copy"));
    const auto damage = [](int n) { return "damage number " + std::to_string(n); };
    for (int n = 1; n <= 7; ++n) {
        ASSERT_TRUE(writeFile(path(), damage(n)));
        FileKeyValueStore store(path(), kApp);
        EXPECT_TRUE(store.setString("k", "v"));
        if (n == 2) {
            EXPECT_EQ(readFile(path() + ".damaged-1"), damage(1));
            EXPECT_EQ(readFile(path() + ".damaged-2"), damage(2));
        }
    }
    std::set<std::string> expected = {"store.kv", "store.kv.damaged"};
    for (int n = 3; n <= 7; ++n) {
        expected.insert("store.kv.damaged-" + std::to_string(n));
        EXPECT_EQ(readFile(path() + ".damaged-" + std::to_string(n)), damage(n));
    }
    EXPECT_EQ(namesUnder(dir.path()), expected);
    EXPECT_EQ(readFile(path() + ".damaged"), "older copy");
}

TEST_F(DamagedCopies, AStoreBehindALinkIsKeptAsideBesideItsTarget) {
    ASSERT_TRUE(writeFile(dir.file("real/store.kv"), damagedText()));
    fs::create_symlink("real/store.kv", path());
    FileKeyValueStore store(path(), kApp);
    EXPECT_TRUE(store.setString("k", "v"));
    EXPECT_EQ(readFile(dir.file("real/store.kv.damaged-1")), damagedText());
    EXPECT_EQ(fs::read_symlink(path()), "real/store.kv");
    EXPECT_EQ(FileKeyValueStore(path(), kApp).getString("k"), "v");
}

TEST(LeftoverTemporaryFiles, OneThatARunningSaveHoldsStays) {
    TempDir dir;
    LogCapture log;
    const std::string held = dir.file("store.kv.tmp-Run123");
    ASSERT_TRUE(writeFile(held, "being written"));
    const int fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    FileKeyValueStore(dir.file("store.kv"), kApp);
    EXPECT_TRUE(fs::exists(held));
    ::close(fd);
    FileKeyValueStore(dir.file("store.kv"), kApp);
    EXPECT_FALSE(fs::exists(held));
}

}  // namespace
