// The file-backed key-value store: round trips of awkward strings between store objects, damaged
// files kept aside, unwritable folders, crash-safe writes that leave no temporary files, the size
// limit on writes, and the default data folder.
#include "engine/store/key_value_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::FileKeyValueStore;
using testing_support::LogCapture;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// The application the stores belong to, named in their header: the game's, so that the files
// written are the game's own format.
constexpr const char* kApp = "tandrelle";

namespace fs = std::filesystem;

// Looks one level deep and collects bare names, files and folders alike. Comparing the whole set
// with an expected one therefore catches a stray temporary file whatever it is called.
std::set<std::string> filesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class StoreFixture : public ::testing::Test {
  protected:
    std::string path() const { return dir.file("store.kv"); }
    // A file written by the store itself, to damage in tests.
    std::string goodFile() {
        {
            // The store lives in its own scope, so it is gone before the file is read back and the
            // returned bytes are its final state. The EXPECT checks here record a failure but
            // still let the caller go on.
            FileKeyValueStore store(path(), kApp);
            EXPECT_TRUE(store.setString("Mosswick", "3,120,7,5,1,1"));
            EXPECT_TRUE(store.setString("other", "value"));
        }
        return readFile(path());
    }

    // Made anew for every test, so no test finds files or log lines that another one left.
    TempDir dir;
    LogCapture log;
};

TEST_F(StoreFixture, AwkwardStringsRoundTripThroughTheFile) {
    // The strings hold what a line-based key=value text could confuse: separators, line ends and
    // the escape character. In the backslash case the value starts with a real backslash followed
    // by the letter n, which must not come back as a line feed.
    const struct {
        std::string key, value;
    } cases[] = {
        {"Mosswick", "3,120,7,5,1,1"},
        {"empty", ""},
        {"", "empty key"},
        {"multi\nline\nkey", "multi\nline\nvalue\n"},
        {"a=b", "c=d=e"},
        {"==", "="},
        {"back\\slash", "\\n is not a line feed\\"},
        {"crlf\r\n", "\r\r\n\n"},
        {"utf8 \xc3\xa9\xe2\x82\xac", "\xf0\x9f\x8d\x93 \xe6\x9e\x9c"},
        {"tandrelle-store 1", "crc32 00000000"},
        {"long", std::string(100000, 'z')},
    };
    {
        // The writer is destroyed before the reader is made, so whatever the reader returns can
        // only have come from the file.
        FileKeyValueStore writer(path(), kApp);
        for (const auto& c : cases) {
            EXPECT_TRUE(writer.setString(c.key, c.value)) << c.key;
        }
    }
    FileKeyValueStore reader(path(), kApp);
    // The count catches what the lookups below cannot: an extra entry, for example one made by
    // splitting a key at its line feed.
    EXPECT_EQ(reader.entries().size(), std::size(cases));
    for (const auto& c : cases) {
        // The fallback tells a lost key from an empty value: the key "empty" must give "", and
        // would give "<missing>" if it had been dropped.
        EXPECT_EQ(reader.getString(c.key, "<missing>"), c.value) << c.key;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoreFixture, ReplacingAValueKeepsOnlyTheLatest) {
    FileKeyValueStore first(path(), kApp);
    first.setString("k", "one");
    first.setString("k", "two");
    // The first store is still alive here, so the second value must already be in the file when
    // setString returns, not only once the store goes away.
    EXPECT_EQ(FileKeyValueStore(path(), kApp).getString("k"), "two");
}

TEST_F(StoreFixture, AMissingFileReadsAsEmptySilentlyAndIsNotCreatedUntilAWrite) {
    FileKeyValueStore store(dir.file("sub/folder/store.kv"), kApp);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(store.getString("k", "fallback"), "fallback");
    EXPECT_TRUE(log.lines().empty());
    // Checks the outermost folder, so neither making the store nor reading from it may create even
    // part of the path.
    EXPECT_FALSE(fs::exists(dir.file("sub")));
    // The first write creates the missing folders.
    EXPECT_TRUE(store.setString("k", "v"));
    EXPECT_EQ(FileKeyValueStore(dir.file("sub/folder/store.kv"), kApp).getString("k"), "v");
}

// One way to spoil a good file. apply is a plain function pointer, so the lambdas given for it
// cannot capture anything.
struct Damage {
    const char* name;
    std::string (*apply)(const std::string& good);
};

class DamagedFile : public StoreFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, ReadsAsEmptyLogsOnceAndKeepsTheFileAside) {
    const std::string damaged = GetParam().apply(goodFile());
    ASSERT_TRUE(writeFile(path(), damaged));
    // Forgets anything logged while the good file was made, so the count of one below belongs to
    // the start on the damaged file alone.
    log.clear();

    FileKeyValueStore store(path(), kApp);
    EXPECT_TRUE(store.entries().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].priority, engine::LogPriority::Error);
    EXPECT_NE(log.lines()[0].text.find(path()), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("damaged"), std::string::npos) << log.lines()[0].text;
    // The player's bytes are kept, untouched, beside the new file.
    EXPECT_FALSE(fs::exists(path()));
    EXPECT_EQ(readFile(path() + ".damaged-1"), damaged);

    // The store works normally from here on.
    EXPECT_TRUE(store.setString("k", "v"));
    EXPECT_EQ(FileKeyValueStore(path(), kApp).getString("k"), "v");
    // Saving again must leave the copy kept aside as it was.
    EXPECT_EQ(readFile(path() + ".damaged-1"), damaged);
}

// ChecksumLineMissing searches back from size - 2 to step over the final line feed: "a\nb\n" has
// size 4, the search from 2 finds the feed at 1, and "a\n" remains. Garbage passes its length, 17,
// because the text contains zero bytes that would otherwise end it after 8.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    ::testing::Values(
        Damage{"Empty", [](const std::string&) { return std::string(); }},
        Damage{"TruncatedHalfway", [](const std::string& g) { return g.substr(0, g.size() / 2); }},
        Damage{"LastByteMissing", [](const std::string& g) { return g.substr(0, g.size() - 1); }},
        Damage{"ChecksumLineMissing",
               [](const std::string& g) { return g.substr(0, g.rfind('\n', g.size() - 2) + 1); }},
        Damage{"FlippedByteInAValue",
               [](const std::string& g) {
                   std::string d = g;
                   // The first byte of "120" is '1' (0x31), and flipping the lowest bit makes it
                   // '0' (0x30). The line stays well formed and keeps its length; only its content
                   // differs.
                   d[d.find("120")] ^= 0x01;
                   return d;
               }},
        Damage{"FlippedByteInTheHeader",
               [](const std::string& g) {
                   std::string d = g;
                   d[1] ^= 0x20;
                   return d;
               }},
        Damage{"Garbage",
               [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17); }},
        Damage{"TrailingBytes", [](const std::string& g) { return g + "extra=1\n"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFixture, AnUnwritableFolderKeepsTheValueInMemoryAndReportsFalse) {
    // A regular file where the folder should be: no folder can be made there, even by root.
    ASSERT_TRUE(writeFile(dir.file("blocker"), "a file"));
    FileKeyValueStore store(dir.file("blocker/store.kv"), kApp);
    EXPECT_FALSE(store.setString("k", "v"));
    EXPECT_EQ(store.getString("k"), "v");
    // One line covers both the start and the failed save.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(dir.file("blocker/store.kv")), std::string::npos);
}

TEST_F(StoreFixture, WritesLeaveNoTemporaryFilesBehind) {
    FileKeyValueStore store(path(), kApp);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(store.setString("k" + std::to_string(i), "v"));
    }
    // Five saves, each replacing the file, must leave just the store itself.
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"store.kv"}));
}

TEST_F(StoreFixture, AFailedReplaceLeavesNoTemporaryFileAndTheOldContent) {
    // Made while nothing is at the path yet, so the start has nothing to complain about and the
    // single log line below comes from the failed save.
    FileKeyValueStore store(path(), kApp);
    // A folder appears in the file's place: the temporary file can be written but not renamed
    // over it.
    ASSERT_TRUE(writeFile(path() + "/inside", "x"));
    EXPECT_FALSE(store.setString("k", "v"));
    EXPECT_EQ(log.lines().size(), 1u);
    // The name listed here is the folder that took the file's place; its content is checked
    // separately below.
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"store.kv"}));
    EXPECT_EQ(readFile(path() + "/inside"), "x");
}

TEST_F(StoreFixture, NothingIsWrittenThatALaterStartWouldRefuseToRead) {
    const std::string good = goodFile();
    FileKeyValueStore store(path(), kApp);
    // The value alone is as long as the whole file may be, so with its key and the header the text
    // must exceed the limit.
    EXPECT_FALSE(store.setString("huge", std::string(engine::kStoreFileLimit, 'h')));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("larger than a store file can be"), std::string::npos)
        << log.lines()[0].text;
    // The refusal comes before the file is touched: the earlier progress is still there byte for
    // byte.
    EXPECT_EQ(readFile(path()), good);
}

TEST(DefaultDataDirectory, FollowsXdgThenHome) {
    // Copies the value, since the pointer from getenv may stop being valid once the variable is
    // changed. An unset variable gives nullopt, which keeps it apart from one set to "".
    const auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // Puts a variable into a given state, unsetting it for nullopt. It serves both to set up each
    // case and to bring back the original values.
    const auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) {
            setenv(name, v->c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    // XDG_DATA_HOME counts only when it is an absolute path; empty or relative, it is passed over
    // for HOME. With HOME unset or empty too, the current folder is used.
    const struct {
        const char* xdg;  // null: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/Tandrelle"},
        {nullptr, "/home/p", "/home/p/.local/share/Tandrelle"},
        {"", "/home/p", "/home/p/.local/share/Tandrelle"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/Tandrelle"},
        {nullptr, nullptr, "./Tandrelle"},
        {nullptr, "", "./Tandrelle"},
    };
    for (const auto& c : cases) {
        // A null pointer must not reach the std::string constructor, so it is turned into nullopt
        // first.
        restore("XDG_DATA_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
        restore("HOME", c.home ? std::optional<std::string>(c.home) : std::nullopt);
        EXPECT_EQ(engine::defaultDataDirectory("Tandrelle"), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
    // The environment belongs to the whole process, so later tests would see the last case's
    // values. The loop uses EXPECT, not ASSERT, so a failed case does not return before this
    // point.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
