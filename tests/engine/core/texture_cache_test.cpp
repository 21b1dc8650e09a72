// The picture cache: one decode per file, the same texture for every later load of it.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_files.h"
#include "engine/core/texture.h"
#include "engine/core/texture_cache.h"
#include "tests/engine/core/scene_helpers.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::TempDir;

// Checks that loads of the same file share one texture, by comparing pointers and the number of
// decodes. The cache is shared by all tests in the process, so counts are compared with a value
// read at the start of a test. SetUp writes the pictures into two temporary folders and registers
// only later_; earlier_ comes into play when a test puts it first.
class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::writeGradientPng(later_.file("images/a.png"), 8, 4));
        ASSERT_TRUE(testing_support::writeGradientPng(later_.file("images/b.png"), 6, 6));
        // Same name as the 6 x 6 picture but another size, so the width tells which file was
        // loaded.
        ASSERT_TRUE(testing_support::writeGradientPng(earlier_.file("images/b.png"), 3, 2));
        assets_.addRoot(later_.path());
        assets_.setSearchPaths({"images"});
    }
    int decodedSoFar() const { return engine::TextureCache::shared().counts().pictures; }

    TempDir earlier_, later_;
    engine::AssetFiles assets_;
};

TEST_F(TextureCacheTest, DecodesEachFileOnceWhateverNameReachesIt) {
    const int before = decodedSoFar();
    const auto first = engine::Texture::load(assets_, "a.png");
    ASSERT_NE(first, nullptr);
    // "a.png" is found through the search path and "images/a.png" directly under the root, yet
    // both reach one file.
    for (const std::string name : {"a.png", "images/a.png", "a.png"}) {
        EXPECT_EQ(engine::Texture::load(assets_, name), first) << name;
    }
    EXPECT_EQ(decodedSoFar() - before, 1);
    // 8 x 4 pixels of 4 bytes make 128 bytes. It is a lower bound because other pictures may be
    // counted too.
    EXPECT_GE(engine::TextureCache::shared().counts().decodedBytes, 8u * 4 * 4);
}

TEST_F(TextureCacheTest, AFileInAnEarlierFolderIsAPictureOfItsOwn) {
    const auto later = engine::Texture::load(assets_, "b.png");
    ASSERT_NE(later, nullptr);
    // From here the same name reaches another file, so the name alone cannot identify a cached
    // picture.
    assets_.addRootFirst(earlier_.path());
    const auto earlier = engine::Texture::load(assets_, "b.png");
    ASSERT_NE(earlier, nullptr);
    EXPECT_NE(earlier, later);
    EXPECT_EQ(earlier->width(), 3);
    EXPECT_EQ(later->width(), 6);
}

TEST_F(TextureCacheTest, AFailedLoadIsNotRemembered) {
    {
        scene_tests::LogCapture log;
        EXPECT_EQ(engine::Texture::load(assets_, "late.png"), nullptr);
    }
    // The file appears only after the failed load; a remembered failure would return null again.
    ASSERT_TRUE(testing_support::writeGradientPng(later_.file("images/late.png"), 5, 5));
    const auto late = engine::Texture::load(assets_, "late.png");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->width(), 5);
}

TEST_F(TextureCacheTest, PicturesDecodedAheadAreLoadedWithoutASecondDecode) {
    const int before = decodedSoFar();
    engine::TextureCache::shared().decodeAhead(assets_, {"a.png", "b.png", "missing.png"});
    // A load while the worker runs waits for its picture or decodes it itself, never both.
    const auto b = engine::Texture::load(assets_, "b.png");
    // Waits for the worker, so that the count read next is final. Of the three names only two have
    // files, hence two decodes.
    engine::TextureCache::shared().finishDecodingAhead();
    EXPECT_EQ(decodedSoFar() - before, 2);
    const auto a = engine::Texture::load(assets_, "a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 8);
    EXPECT_EQ(engine::Texture::load(assets_, "b.png"), b);
    EXPECT_EQ(decodedSoFar() - before, 2);
}

}  // namespace
