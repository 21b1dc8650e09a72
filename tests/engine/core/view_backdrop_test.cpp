// Which picture is a screen's backdrop, and where it goes to cover a window with margins.
#include "engine/core/view_backdrop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/sprite.h"

namespace {

using engine::DrawCommand;
using engine::Size;

// Checks which draw command is chosen as the backdrop and which corners it gets in a window. The
// helpers fill a scene with plain white sprites and flatten it into a draw list; findBackdrop
// searches that list for a picture covering the design, and backdropCorners fits one for a view.
// The order in which sprites are added matters, since the first match wins.
std::shared_ptr<engine::Texture> picture(int w, int h) {
    engine::Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    return std::make_shared<engine::Texture>(std::move(image));
}

// Anchored at the bottom left, so the position is that corner and a 1024 x 768 sprite at (0, 0)
// covers the design exactly. The parent owns the sprite; the returned pointer is only borrowed.
engine::Sprite* addSprite(engine::Node& parent, int w, int h, engine::Vec2 bottomLeft) {
    auto* sprite = parent.add(std::make_unique<engine::Sprite>(
        picture(w, h), engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}));
    sprite->setAnchor({0, 0});
    sprite->setPosition(bottomLeft);
    return sprite;
}

std::vector<DrawCommand> listOf(const engine::Node& root) {
    std::vector<DrawCommand> list;
    engine::buildDrawList(root, list);
    return list;
}

TEST(Backdrop, TheFirstPictureCoveringTheDesignIsTheBackdrop) {
    engine::Scene scene;
    // The black layer behind everything is a fill, not a picture; a panel is too small.
    scene.add(std::make_unique<engine::ColorLayer>())->setContentSize({1024, 768});
    addSprite(scene, 400, 300, {300, 200});
    const engine::Sprite* background = addSprite(scene, 1024, 768, {0, 0});
    // A second picture of the same size and place, so only the node tells whether the first one
    // was chosen.
    addSprite(scene, 1024, 768, {0, 0});
    const auto list = listOf(scene);
    const DrawCommand* found = engine::findBackdrop(list, {1024, 768});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->node, background);
}

TEST(Backdrop, NoPictureCoveringTheDesignMeansNoBackdrop) {
    // One picture is too low, one has the full size but leaves a strip of 40 free at the left, and
    // one is too narrow.
    const struct {
        int w, h;
        engine::Vec2 at;
    } cases[] = {{1024, 700, {0, 0}}, {1024, 768, {40, 0}}, {900, 768, {0, 0}}};
    for (const auto& c : cases) {
        engine::Scene scene;
        addSprite(scene, c.w, c.h, c.at);
        const auto list = listOf(scene);
        EXPECT_EQ(engine::findBackdrop(list, {1024, 768}), nullptr) << c.w << "x" << c.h;
    }
    engine::Scene hidden;
    addSprite(hidden, 1024, 768, {0, 0})->setVisible(false);
    EXPECT_EQ(engine::findBackdrop(listOf(hidden), {1024, 768}), nullptr);
}

TEST(Backdrop, ThePictureKeepsItsShapeAndCoversTheWholeWindow) {
    // The design is 4:3. In the wider 1688 x 780 window the picture has to fill the width and
    // overhang in height; in the upright 390 x 844 one it is the other way round. At 1024 x 768
    // both fit at once.
    const Size windows[] = {{1688, 780}, {2340, 1080}, {390, 844}, {1024, 768}};
    for (const Size window : windows) {
        engine::View view("t", window);
        view.setDesignResolution({1024, 768}, engine::ResolutionPolicy::ShowAll);
        engine::Scene scene;
        addSprite(scene, 1024, 768, {0, 0});
        const auto list = listOf(scene);
        const engine::Corners c = engine::backdropCorners(view, list.front());
        // Corners run bottom-left, bottom-right, top-right, top-left, so with no rotation these
        // two differences are the picture's sides.
        const float width = c.p[1].x - c.p[0].x;
        const float height = c.p[3].y - c.p[0].y;
        EXPECT_NEAR(width / height, 1024.0f / 768, 1e-3);
        const engine::Vec2 o = view.visibleOrigin();
        const Size v = view.visibleSize();
        EXPECT_LE(c.p[0].x, o.x + 0.01f);
        EXPECT_LE(c.p[0].y, o.y + 0.01f);
        EXPECT_GE(c.p[2].x, o.x + v.width - 0.01f);
        EXPECT_GE(c.p[2].y, o.y + v.height - 0.01f);
        // It touches the window on two opposite edges: covered, not more than needed.
        const bool fitsWidth = std::abs(width - v.width) < 0.01f;
        const bool fitsHeight = std::abs(height - v.height) < 0.01f;
        EXPECT_TRUE(fitsWidth || fitsHeight) << window.width << "x" << window.height;
    }
}

}  // namespace
