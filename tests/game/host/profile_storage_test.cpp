// The profile text in the engine's key-value store under "Mosswick": null arguments, a relaunch
// over the real file store, and the 64-byte read buffer that is never overrun.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/host/main_layer.h"
#include "tests/support/headless_engine.h"
#include "tests/support/temp_dir.h"

namespace {

// Profile text goes in through saveData and comes back through readData, both static and both
// working on the store of the engine that exists at that moment. Each test therefore builds a
// HeadlessEngine first, over a temporary folder where files matter. The results are 1 for success
// and 0 for failure.
TEST(ProfileStorageTest, NullArgumentsReturnZeroAndStoreNothing) {
    testing_support::HeadlessEngine headless;
    EXPECT_EQ(MainLayer::saveData(nullptr), 0);
    EXPECT_EQ(MainLayer::readData(nullptr), 0);
    EXPECT_TRUE(headless.engine().store().entries().empty());
}

TEST(ProfileStorageTest, TextSurvivesARelaunchOverTheFileStore) {
    testing_support::TempDir data;
    {
        testing_support::HeadlessEngine first(data.path());
        char older[] = "1,0,0,0,1,1";
        char text[] = "7,1234,9,6,0,1";
        EXPECT_EQ(MainLayer::saveData(older), 1);
        EXPECT_EQ(MainLayer::saveData(text), 1);
        EXPECT_EQ(first.engine().store().getString("Mosswick"), "7,1234,9,6,0,1");
        // The second save replaced the first under the same key, so one entry remains.
        EXPECT_EQ(first.engine().store().entries().size(), 1u);
    }
    // The first engine is gone by now, so the text can only come from the files in the shared
    // folder.
    testing_support::HeadlessEngine second(data.path());
    char buffer[64];
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(MainLayer::readData(buffer), 1);
    EXPECT_STREQ(buffer, "7,1234,9,6,0,1");
}

TEST(ProfileStorageTest, AStoreThatCannotWriteMakesSaveReportFailure) {
    testing_support::TempDir data;
    // A plain file where the store's folder should be: nothing can be written below it.
    ASSERT_TRUE(testing_support::writeFile(data.file("blocked"), "not a folder"));
    testing_support::HeadlessEngine headless(data.file("blocked"));
    char text[] = "1,1,4,50,5,3";
    // The failed write is reported, but the store still holds the value in memory, which is why
    // the read below succeeds.
    EXPECT_EQ(MainLayer::saveData(text), 0);
    char buffer[64];
    EXPECT_EQ(MainLayer::readData(buffer), 1);
    EXPECT_STREQ(buffer, "1,1,4,50,5,3");
}

TEST(ProfileStorageTest, ReadCopiesAtMostSixtyThreeCharactersAndTheNul) {
    testing_support::HeadlessEngine headless;
    struct Case {
        size_t stored;
        size_t copied;
    };
    const Case cases[] = {{100, 63}, {64, 63}, {63, 63}, {62, 62}, {0, 0}};
    for (const Case& c : cases) {
        std::string value;
        for (size_t i = 0; i < c.stored; ++i) {
            value += static_cast<char>('a' + i % 26);
        }
        headless.engine().store().setString("Mosswick", value);
        // The 64-byte buffer sits inside a guard that must come back untouched.
        char guarded[96];
        // The 96 bytes are 16 of guard, the 64-byte buffer and 16 more of guard.
        std::memset(guarded, '#', sizeof(guarded));
        char* buffer = guarded + 16;
        EXPECT_EQ(MainLayer::readData(buffer), 1);
        EXPECT_EQ(std::string(buffer), value.substr(0, c.copied)) << c.stored;
        for (size_t i = 0; i < sizeof(guarded); ++i) {
            // The written range is the copied characters plus the NUL: bytes 16 to 79 for 63
            // characters, byte 16 alone for none. Unused buffer bytes count as guard too, so
            // padding the rest with zeros would fail.
            const bool written = i >= 16 && i <= 16 + c.copied;
            if (!written) {
                EXPECT_EQ(guarded[i], '#') << "stored " << c.stored << ", byte " << i;
            }
        }
    }
}

TEST(ProfileStorageTest, NothingStoredReadsAsEmptyText) {
    testing_support::TempDir data;
    testing_support::HeadlessEngine headless(data.path());
    char buffer[64];
    std::memset(buffer, 'x', sizeof(buffer));
    // A missing entry is not an error: the call returns 1 and writes just the terminator, leaving
    // the next byte as it was.
    EXPECT_EQ(MainLayer::readData(buffer), 1);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'x');
}

}  // namespace
