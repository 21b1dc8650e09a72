// The desktop program's command line.
#include "apps/desktop/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns a list of words into the argc and argv form the parser takes and checks the folders it
// collects, the command lines it turns down and its early stop at help.
struct Parsed {
    bool ok;
    bool helpOnly;
    DesktopOptions options;
};

Parsed parse(std::vector<std::string> words) {
    words.insert(words.begin(), "tandrelle");
    std::vector<char*> argv;
    // The loop takes references after the insertion, so each pointer leads into a string that
    // words keeps alive during the parse.
    for (auto& w : words) {
        argv.push_back(w.data());
    }
    Parsed p{};
    p.ok = parseDesktopOptions(static_cast<int>(argv.size()), argv.data(), &p.options, &p.helpOnly);
    return p;
}

TEST(DesktopOptionsTest, ReadsTheDataFolderAndAssetFoldersInOrder) {
    const Parsed p = parse({"--asset-dir", "a", "--data-dir", "d", "--asset-dir", "b"});
    ASSERT_TRUE(p.ok);
    EXPECT_FALSE(p.helpOnly);
    EXPECT_EQ(p.options.dataDir, "d");
    EXPECT_EQ(p.options.assetDirs, (std::vector<std::string>{"a", "b"}));
}

TEST(DesktopOptionsTest, RejectsUnknownOptionsAndMissingFolders) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "10"}, {"--data-dir"}, {"--asset-dir", ""}, {"extra"}};
    for (const auto& words : bad) {
        EXPECT_FALSE(parse(words).ok) << words[0];
    }
}

TEST(DesktopOptionsTest, HelpStopsParsing) {
    // The unknown word after --help would fail a parse that went on reading.
    const Parsed p = parse({"--help", "--bogus"});
    EXPECT_TRUE(p.ok);
    EXPECT_TRUE(p.helpOnly);
}

}  // namespace
