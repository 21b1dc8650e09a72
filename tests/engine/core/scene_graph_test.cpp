// What a player would see of a node tree: which sprites are visible, in which order (depth,
// arrival, batch order), with which opacity, and what sprite batches refuse.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/draw_list.h"
#include "engine/core/sprite.h"
#include "tests/engine/core/scene_helpers.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Sprite;
using engine::SpriteBatch;
using scene_tests::drawListOf;
using scene_tests::makeTexture;
using scene_tests::nodesOf;

// The sprites made by addSprite share one texture, which lets the same helper fill plain nodes and
// sprite batches.
class SceneGraph : public ::testing::Test {
  protected:
    // The parent takes ownership. The returned pointer is borrowed and stays usable while the node
    // remains in the tree.
    Sprite* addSprite(Node& parent, int depth, Rect rect = {0, 0, 8, 8}) {
        return parent.add(std::make_unique<Sprite>(texture, rect), depth);
    }

    engine::Scene scene;
    std::shared_ptr<engine::Texture> texture = makeTexture(64, 64);
};

TEST_F(SceneGraph, HiddenNodesHideTheirWholeSubtree) {
    Sprite* a = addSprite(scene, 0);
    // A plain node adds no draw command of its own, but its depth of 1 places its whole subtree
    // between a at 0 and b at 2.
    Node* group = scene.addChild(std::make_unique<Node>(), 1);
    Sprite* inGroup = addSprite(*group, 0);
    Sprite* nested = addSprite(*inGroup, 0);
    Sprite* b = addSprite(scene, 2);
    using List = std::vector<const Node*>;
    EXPECT_EQ(nodesOf(drawListOf(scene)), (List{a, inGroup, nested, b}));

    group->setVisible(false);
    EXPECT_EQ(nodesOf(drawListOf(scene)), (List{a, b}));
    EXPECT_TRUE(inGroup->isVisible()) << "hiding a parent leaves the child's own flag alone";

    group->setVisible(true);
    // nested disappears as well although its own flag is still set, because the walk does not go
    // below a hidden node.
    inGroup->setVisible(false);
    EXPECT_EQ(nodesOf(drawListOf(scene)), (List{a, b}));

    inGroup->setVisible(true);
    a->setVisible(false);
    EXPECT_EQ(nodesOf(drawListOf(scene)), (List{inGroup, nested, b}));

    scene.setVisible(false);
    EXPECT_TRUE(drawListOf(scene).empty());
}

TEST_F(SceneGraph, DrawOrderFollowsDepthThenArrivalAndOpacityIsEachNodesOwn) {
    Sprite* top = addSprite(scene, 3);
    Sprite* bottom = addSprite(scene, -2);
    Sprite* middleFirst = addSprite(scene, 1);
    Sprite* middleSecond = addSprite(scene, 1);
    top->setOpacity(128);
    // A sprite with zero opacity still gets a draw command. Only setVisible(false) takes a node
    // out of the list.
    middleSecond->setOpacity(0);
    Sprite* child = addSprite(*top, -5);

    const auto list = drawListOf(scene);
    using List = std::vector<const Node*>;
    // A node lies under its children, whatever their depth.
    EXPECT_EQ(nodesOf(list), (List{bottom, middleFirst, middleSecond, top, child}));
    // These follow the draw order above, so 128 belongs to top. Its child keeps 255, which shows
    // that a parent's opacity is not multiplied in.
    const std::vector<int> opacities{255, 255, 0, 128, 255};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].opacity, opacities[i]) << "command " << i;
    }

    // The child moves together with top: both now come before bottom at -2, with the parent still
    // directly under its child.
    top->setLocalDepth(-10);
    EXPECT_EQ(nodesOf(drawListOf(scene)), (List{top, child, bottom, middleFirst, middleSecond}));
}

TEST_F(SceneGraph, BatchDrawsInArrivalOrderWhateverTheDepths) {
    Sprite* before = addSprite(scene, 0);
    auto* batch = scene.add(std::make_unique<SpriteBatch>(texture, 4), 1);
    Sprite* after = addSprite(scene, 2);
    std::vector<Sprite*> inBatch;
    for (int depth : {5, -1, 3, 0, 9}) {  // more than the capacity hint
        inBatch.push_back(addSprite(*batch, depth));
    }
    ASSERT_EQ(batch->children().size(), 5u);
    // A depth change after insertion must not reorder the batch either. In a plain node, -100
    // would bring this sprite to the front of the list.
    inBatch[0]->setLocalDepth(-100);

    std::vector<const Node*> want{before};
    want.insert(want.end(), inBatch.begin(), inBatch.end());
    want.push_back(after);
    const auto list = drawListOf(scene);
    EXPECT_EQ(nodesOf(list), want);
    for (const auto& cmd : list) {
        EXPECT_EQ(cmd.texture, texture.get());
    }

    // The batch itself takes its place among its siblings by its own depth.
    batch->setLocalDepth(-1);
    // With before erased, want holds the five batch sprites and then after. Inserting at index 5
    // gives batch (-1), before (0), after (2).
    want.erase(want.begin());
    want.insert(want.begin() + 5, before);
    EXPECT_EQ(nodesOf(drawListOf(scene)), want);
}

// Reports its own destruction through a flag owned by the test, which has to outlive the sprite. A
// refused child leaves no pointer to inspect, so this is how its fate is seen.
struct DestructionFlag : Sprite {
    DestructionFlag(std::shared_ptr<engine::Texture> t, bool* flag)
        : Sprite(std::move(t), {0, 0, 4, 4}), destroyed(flag) {}
    ~DestructionFlag() override { *destroyed = true; }
    bool* destroyed;
};

TEST_F(SceneGraph, BatchRefusesWhatIsNotASpriteOfItsTexture) {
    auto* batch = scene.add(std::make_unique<SpriteBatch>(texture, 2));
    scene_tests::LogCapture log;

    bool foreignDestroyed = false;
    EXPECT_EQ(
        batch->addChild(std::make_unique<DestructionFlag>(makeTexture(64, 64), &foreignDestroyed)),
        nullptr)
        << "another texture of the same size is still another texture";
    // addChild received ownership, so a refusal has to destroy the node. The null result is all
    // the caller gets back.
    EXPECT_TRUE(foreignDestroyed);
    EXPECT_EQ(batch->addChild(std::make_unique<Node>()), nullptr);
    // A batch is not accepted inside a batch, even when both use the same texture.
    EXPECT_EQ(batch->addChild(std::make_unique<SpriteBatch>(texture, 1)), nullptr);
    EXPECT_TRUE(batch->children().empty());
    // There were three refusals but only one log line, so repeated mistakes do not flood the log.
    EXPECT_EQ(log.lines().size(), 1u) << "refusals are reported once";

    Node* own = batch->addChild(std::make_unique<Sprite>(texture, Rect{0, 0, 4, 4}));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->parent(), batch);
    EXPECT_EQ(nodesOf(drawListOf(scene)), (std::vector<const Node*>{own}));
}

TEST_F(SceneGraph, SpriteShowsItsTextureRectAtItsSize) {
    // The rect is x, y, width, height, so only the last two numbers, 24 and 12, become the content
    // size.
    Sprite* sprite = addSprite(scene, 0, {8, 16, 24, 12});
    EXPECT_EQ(sprite->anchor(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->contentSize(), (engine::Size{24, 12}));
    sprite->setTextureRect({0, 32, 10, 30});
    EXPECT_EQ(sprite->contentSize(), (engine::Size{10, 30}));
    sprite->setPosition({50, 50});

    const auto list = drawListOf(scene);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, engine::DrawCommand::Kind::Quad);
    EXPECT_EQ(list[0].source, (Rect{0, 32, 10, 30}));
    EXPECT_EQ(list[0].colour, (engine::Rgba{255, 255, 255, 255}));
    const engine::Corners c = engine::cornersOf(list[0]);
    // The anchor is the centre, so the 10 x 30 sprite reaches 5 and 15 to each side of (50, 50):
    // from (45, 35) to the opposite corner at (55, 65).
    EXPECT_NEAR(c.p[0].x, 45, 1e-4);
    EXPECT_NEAR(c.p[0].y, 35, 1e-4);
    EXPECT_NEAR(c.p[2].x, 55, 1e-4);
    EXPECT_NEAR(c.p[2].y, 65, 1e-4);
}

}  // namespace
