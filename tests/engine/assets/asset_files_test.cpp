// Asset lookup order over roots and search paths, refused names, and whole-file reads.
#include "engine/assets/asset_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::AssetFiles;
using testing_support::LogCapture;
using testing_support::TempDir;
using testing_support::writeFile;

// Two roots, each searched in "images" then "sounds" then as the name stands.
class AssetFixture : public ::testing::Test {
  protected:
    // The order of the addRoot calls is the order of the search: everything in first is tried
    // before anything in second, and the tests below count on that.
    AssetFixture() {
        assets.addRoot(first.path());
        assets.addRoot(second.path());
        assets.setSearchPaths({"images", "sounds"});
    }
    // Creates a file whose content is its own location, "first:images/a.png" and the like.
    void place(const TempDir& root, const std::string& rootName, const std::string& relative) {
        // An ASSERT here leaves only this helper. The failure is recorded, but the calling test
        // carries on.
        ASSERT_TRUE(writeFile(root.file(relative), rootName + ":" + relative));
    }
    std::string contentOf(const std::string& name) const {
        auto bytes = assets.read(name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }

    // Declared before assets, so the folders outlive the object that searches them.
    TempDir first, second;
    AssetFiles assets;
};

// Each case lists the files that exist and the one copy that must win. The third is the telling
// one: a.png at the bare top of the first root beats images/a.png in the second, so roots are the
// outer loop of the search and search paths the inner one.
TEST(AssetFiles, EachRootIsSearchedInFullBeforeTheNext) {
    const struct {
        std::vector<std::string> files;  // "first:..." or "second:..."
        const char* found;
    } cases[] = {
        {{"first:images/a.png", "first:sounds/a.png", "first:a.png"}, "first:images/a.png"},
        {{"first:sounds/a.png", "first:a.png"}, "first:sounds/a.png"},
        {{"first:a.png", "second:images/a.png"}, "first:a.png"},
        {{"second:images/a.png", "second:a.png"}, "second:images/a.png"},
        {{"second:a.png"}, "second:a.png"},
        {{"first:music/a.png", "second:other/a.png"}, "<none>"},
    };
    for (const auto& c : cases) {
        // Fresh folders for each case, or a file left by an earlier one could win the lookup.
        TempDir a, b;
        AssetFiles local;
        local.addRoot(a.path());
        local.addRoot(b.path());
        local.setSearchPaths({"images", "sounds"});
        for (const auto& f : c.files) {
            // rfind from position 0 can match only at the start, so this is a prefix test.
            // "second:images/a.png" gives false here and the relative path "images/a.png" below.
            const bool inFirst = f.rfind("first:", 0) == 0;
            const std::string relative = f.substr(f.find(':') + 1);
            ASSERT_TRUE(writeFile((inFirst ? a : b).file(relative), f));
        }
        // Each file holds its own label, so the bytes read tell which copy was found, not merely
        // that one was.
        auto bytes = local.read("a.png");
        EXPECT_EQ(bytes ? std::string(bytes->begin(), bytes->end()) : "<none>", c.found);
        EXPECT_EQ(local.exists("a.png"), std::string(c.found) != "<none>");
    }
}

// A name may carry a folder of its own, which is appended to each search path. The first root wins
// through images/fonts/x.ttf, although the second holds the name exactly as asked.
TEST_F(AssetFixture, NamesWithFoldersAndAddRootFirst) {
    place(first, "first", "images/fonts/x.ttf");
    place(second, "second", "fonts/x.ttf");
    EXPECT_EQ(contentOf("fonts/x.ttf"), "first:images/fonts/x.ttf");
    TempDir front;
    place(front, "front", "fonts/x.ttf");
    // The new root goes ahead of both existing ones, so its copy now wins without the others being
    // removed.
    assets.addRootFirst(front.path());
    EXPECT_EQ(assets.resolve("fonts/x.ttf"), front.file("fonts/x.ttf"));
}

// images/sub does exist on disk, as the folder of the placed file, so a bare check that the path
// exists would wrongly accept it.
TEST_F(AssetFixture, AFolderIsNotAnAsset) {
    place(first, "first", "images/sub/file");
    EXPECT_FALSE(assets.exists("sub"));
    EXPECT_FALSE(assets.read("sub").has_value());
}

TEST_F(AssetFixture, ReadsWholeFilesOfAnySize) {
    std::string big(300000, '\0');
    for (size_t i = 0; i < big.size(); ++i) {
        // As 7 shares no factor with 256, the pattern goes through all 256 byte values, zero and
        // line ends included. A read that stopped at a zero or translated line ends would change
        // it.
        big[i] = static_cast<char>(i * 7);
    }
    ASSERT_TRUE(writeFile(first.file("images/big.bin"), big));
    ASSERT_TRUE(writeFile(first.file("images/empty.bin"), ""));
    EXPECT_EQ(contentOf("big.bin"), big);
    // An empty file is an engaged optional with no bytes, which keeps it apart from a missing one.
    auto empty = assets.read("empty.bin");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(AssetFixture, FilesAboveTheSizeLimitAreRefusedBeforeTheyAreRead) {
    // Sparse files: they take no room on disk, but reading them whole would take their size.
    struct SizeCase {
        const char* name;
        uint64_t size;
        bool read;
    };
    // The limit itself is still allowed and one byte more is not. The 64-bit literal keeps 100 <<
    // 30, about 107 billion, from overflowing an int.
    const SizeCase cases[] = {
        {"limit.bin", AssetFiles::kMaxFileBytes, true},
        {"over.bin", AssetFiles::kMaxFileBytes + 1, false},
        {"huge.bin", uint64_t{100} << 30, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(writeFile(first.file(std::string("images/") + c.name), ""));
        // Growing the empty file fills it with zeros up to the wanted size.
        std::filesystem::resize_file(first.file(std::string("images/") + c.name), c.size);
        LogCapture log;
        const auto bytes = assets.read(c.name);
        EXPECT_EQ(bytes.has_value(), c.read) << c.name;
        if (c.read) {
            EXPECT_EQ(bytes->size(), c.size) << c.name;
        } else {
            EXPECT_EQ(log.countContaining(std::string(c.name) + ": "), 1u) << c.name;
        }
    }
}

TEST_F(AssetFixture, NamesThatCouldLeaveTheRootsAreRefusedAndLoggedOnce) {
    // Something worth reaching if the checks were missing.
    place(first, "first", "secret");
    // The last part of the first root's path lets a climbing name come back in. From images,
    // "../../" plus this folder and "/secret" ends at the placed file, and from the root itself
    // the form with a single "../" does.
    const std::string outside = std::filesystem::path(first.path()).filename().string();
    const std::string refused[] = {
        first.file("secret"),         // absolute
        "/etc/hostname",              // absolute
        "../" + outside + "/secret",  // climbs out of "images"
        "../../" + outside + "/secret",
        "a/../secret",  // a ".." component anywhere
        "..",
    };
    LogCapture log;
    for (const auto& name : refused) {
        // The same name goes through resolve, read and exists, yet only one log line may name it.
        EXPECT_FALSE(assets.resolve(name).has_value()) << name;
        EXPECT_FALSE(assets.read(name).has_value()) << name;
        EXPECT_FALSE(assets.exists(name)) << name;
        EXPECT_EQ(log.countContaining("name \"" + name + "\""), 1u) << name;
    }
    // One line per refused name and nothing else in the log.
    EXPECT_EQ(log.lines().size(), std::size(refused));
}

// Only a path component that is exactly ".." is refused. Two dots at the start or in the middle of
// a longer name stay legal and log nothing.
TEST_F(AssetFixture, DotsInsideNamesAreOrdinaryCharacters) {
    place(first, "first", "images/..hidden..png");
    place(first, "first", "images/a.b/c..d");
    LogCapture log;
    EXPECT_EQ(contentOf("..hidden..png"), "first:images/..hidden..png");
    EXPECT_EQ(contentOf("a.b/c..d"), "first:images/a.b/c..d");
    EXPECT_TRUE(log.lines().empty());
}

// With no roots the search paths have nothing to hang on, and the lookup must not fall back to the
// working folder.
TEST(AssetFiles, WithoutRootsNothingIsFound) {
    AssetFiles assets;
    assets.setSearchPaths({"images"});
    EXPECT_FALSE(assets.exists("CMakeLists.txt"));
    EXPECT_FALSE(assets.read("").has_value());
}

}  // namespace

namespace {

// A late file (a web page's music) is found before it arrives, in its place in the search order,
// and reads once it has arrived.
TEST_F(AssetFixture, ALateFileIsFoundBeforeItArrivesAndReadsOnceItHas) {
    const std::string late = second.file("sounds/track.mp3");
    // Registering the path makes resolve answer with it while the disk has no such file, so until
    // it arrives resolve succeeds and read gives nothing.
    assets.addLateFile(late);
    EXPECT_EQ(assets.resolve("track.mp3"), late);
    EXPECT_EQ(contentOf("track.mp3"), "<none>");
    place(second, "second", "sounds/track.mp3");
    EXPECT_EQ(contentOf("track.mp3"), "second:sounds/track.mp3");
    // A file that is there already comes before a late one further down the order.
    place(first, "first", "images/track.mp3");
    EXPECT_EQ(contentOf("track.mp3"), "first:images/track.mp3");
    // Only the registered path counts as present early; other names still need a real file.
    EXPECT_FALSE(assets.exists("other.mp3"));
}

}  // namespace
