// The commands a tree flattens into (fills, quads, texts and what they carry) and the promise
// that a steady frame builds its list without allocating.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/draw_list.h"
#include "engine/core/sprite.h"
#include "engine/core/text_label.h"
#include "tests/engine/core/allocation_counter.h"
#include "tests/engine/core/scene_helpers.h"

namespace {

using engine::DrawCommand;
using engine::Node;
using engine::Rect;
using engine::Sprite;

// Builds one node of each kind at rising depths, then checks the commands field by field in that
// order.
TEST(DrawList, EachVisibleKindBecomesItsCommand) {
    engine::Scene scene;
    auto* layer = scene.add(std::make_unique<engine::ColorLayer>(engine::Rgba{10, 20, 30, 200}));
    layer->setContentSize({1024, 768});
    auto texture = scene_tests::makeTexture(32, 32);
    auto* batch = layer->add(std::make_unique<engine::SpriteBatch>(texture, 1), 1);
    auto* sprite = batch->add(std::make_unique<Sprite>(texture, Rect{4, 4, 8, 8}));
    auto* label = layer->add(std::make_unique<engine::TextLabel>("Go", scene_tests::shippedFont(21),
                                                                 engine::Size{90, 30}),
                             2);
    label->setColour({1, 2, 3});
    // Kept apart from the colour: the command below carries opacity 77 while its colour's alpha
    // stays 255.
    label->setOpacity(77);
    layer->add(std::make_unique<Sprite>(nullptr, Rect{0, 0, 8, 8}), 3);

    const auto list = scene_tests::drawListOf(scene);
    // Stops the test here on a wrong count, since the checks below index three entries.
    ASSERT_EQ(list.size(), 3u) << "scene, batch and a sprite without texture draw nothing";

    EXPECT_EQ(list[0].kind, DrawCommand::Kind::Fill);
    EXPECT_EQ(list[0].node, layer);
    EXPECT_EQ(list[0].colour, (engine::Rgba{10, 20, 30, 200}));
    EXPECT_EQ(list[0].size, (engine::Size{1024, 768}));

    EXPECT_EQ(list[1].kind, DrawCommand::Kind::Quad);
    // The command names the sprite, not the batch that holds it.
    EXPECT_EQ(list[1].node, sprite);
    EXPECT_EQ(list[1].texture, texture.get());
    EXPECT_EQ(list[1].source, (Rect{4, 4, 8, 8}));
    EXPECT_EQ(list[1].label, nullptr);

    EXPECT_EQ(list[2].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(list[2].label, label);
    EXPECT_EQ(list[2].texture, nullptr);
    EXPECT_EQ(list[2].colour, (engine::Rgba{1, 2, 3, 255}));
    EXPECT_EQ(list[2].opacity, 77);
    EXPECT_EQ(list[2].size, (engine::Size{90, 30}));
}

TEST(DrawList, AppendsToWhatIsAlreadyThere) {
    engine::Scene scene;
    scene.add(std::make_unique<engine::ColorLayer>());
    std::vector<DrawCommand> out;
    engine::buildDrawList(scene, out);
    // buildDrawList does not clear its output, so one fill per call makes two. A caller that
    // reuses a vector for each frame has to clear it first.
    engine::buildDrawList(scene, out);
    EXPECT_EQ(out.size(), 2u);
}

// A frame of the kind the game draws: many sprites re-placed, re-ordered and toggled each frame.
class SteadyFrame : public ::testing::Test {
  protected:
    // Puts 300 sprites straight on the layer at depths 0 to 299 and another 300 inside the batch.
    // The raw pointers kept here stay valid because the scene owns the nodes for as long as the
    // fixture lives.
    SteadyFrame() {
        auto* layer = scene.add(std::make_unique<engine::ColorLayer>());
        auto* batch = layer->add(std::make_unique<engine::SpriteBatch>(texture, 8));
        for (int i = 0; i < 300; ++i) {
            sprites.push_back(layer->add(std::make_unique<Sprite>(texture, Rect{0, 0, 4, 4}), i));
            batch->add(std::make_unique<Sprite>(texture, Rect{4, 0, 4, 4}));
        }
        label = layer->add(
            std::make_unique<engine::TextLabel>("Score 120", scene_tests::shippedFont(21)), 20);
    }

    void repaint(int frame) {
        for (size_t i = 0; i < sprites.size(); ++i) {
            // Rotates the depths by one place per frame. In frame 1 sprite 0 moves to depth 1 and
            // sprite 299 to depth 0, so no two sprites share a depth.
            const int order = static_cast<int>((i + frame) % sprites.size());
            sprites[i]->setLocalDepth(order);
            sprites[i]->setPosition({static_cast<float>(order), static_cast<float>(frame)});
            // Hides a third of them. As 300 divides by 3, these are the sprites at depths 0, 3, 6
            // and so on, which leaves 200 visible.
            sprites[i]->setVisible((i + frame) % 3 != 0);
        }
        // The same text again: setting an unchanged string must not cost the next build an
        // allocation.
        label->setString("Score 120");
    }

    engine::Scene scene;
    // Initialised before the constructor body runs, which already hands it to the batch and the
    // sprites.
    std::shared_ptr<engine::Texture> texture = scene_tests::makeTexture(16, 16);
    std::vector<Sprite*> sprites;
    engine::TextLabel* label = nullptr;
};

TEST_F(SteadyFrame, BuildsWithoutAllocating) {
    std::vector<DrawCommand> out;
    // This build is not measured. It shows all 600 sprites, more than any repainted frame does, so
    // the vector's capacity is large enough for the builds that follow.
    engine::buildDrawList(scene, out);  // first frame: sorts, lays text out, sizes out
    const size_t firstSize = out.size();

    // clear() keeps the capacity; a fresh vector here would allocate and fail the test.
    out.clear();
    size_t before = scene_tests::allocationCount();
    engine::buildDrawList(scene, out);
    EXPECT_EQ(scene_tests::allocationCount() - before, 0u) << "unchanged frame";
    EXPECT_EQ(out.size(), firstSize);

    for (int frame = 1; frame < 4; ++frame) {
        // Stays outside the measured span: the promise covers building the list, not changing the
        // nodes.
        repaint(frame);
        out.clear();
        before = scene_tests::allocationCount();
        engine::buildDrawList(scene, out);
        EXPECT_EQ(scene_tests::allocationCount() - before, 0u) << "frame " << frame;
    }
}

TEST_F(SteadyFrame, RepaintedOrderIsTheNewDepthOrder) {
    repaint(1);
    std::vector<DrawCommand> out;
    engine::buildDrawList(scene, out);
    std::vector<int> depths;
    for (const auto& cmd : out) {
        // Keeps the 300 re-ordered sprites' commands. The parent test drops the sprites inside the
        // batch, and the kind test drops the label, which shares the layer.
        if (cmd.node->parent() == sprites[0]->parent() && cmd.kind == DrawCommand::Kind::Quad) {
            depths.push_back(cmd.node->localDepth());
        }
    }
    EXPECT_EQ(depths.size(), 200u);
    // Commands come in drawing order, so rising depths show that the list follows the depths set
    // by repaint and not the order of adding.
    EXPECT_TRUE(std::is_sorted(depths.begin(), depths.end()));
}

}  // namespace

// A renderer that takes quad batches whole must place every quad where its own command would.
TEST(DrawList, WholeQuadBatchPlacesItsQuadsAsTheirOwnCommandsDo) {
    engine::Scene scene;
    auto* layer = scene.add(std::make_unique<Node>());
    layer->setPosition({40, 30});
    // Different factors for x and y, so swapped or dropped scaling would show in the corners.
    layer->setScale(2.0f, 0.5f);
    auto texture = scene_tests::makeTexture(32, 32);
    auto* batch = layer->add(std::make_unique<engine::QuadBatch>(texture), 1);
    batch->setPosition({5, 7});
    batch->add({Rect{0, 0, 8, 8}, Rect{10, 20, 8, 8}, 255});
    // Stretches a 16 by 8 source to 40 by 12, that is by 2.5 and 1.5. The first quad keeps its
    // size and would not notice a lost stretch.
    batch->add({Rect{8, 0, 16, 8}, Rect{100, 50, 40, 12}, 90});
    layer->add(std::make_unique<engine::QuadBatch>(texture), 2);  // empty: nothing to draw
    auto* after = layer->add(std::make_unique<Sprite>(texture, Rect{0, 0, 4, 4}), 3);

    // The default form gives a command per quad: two quads and the sprite make three. With whole
    // batches the two quads share one command, which makes two.
    const auto each = scene_tests::drawListOf(scene);
    std::vector<DrawCommand> whole;
    engine::buildDrawList(scene, whole, engine::QuadBatchForm::WholeQuadBatches);

    ASSERT_EQ(each.size(), 3u);
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0].kind, DrawCommand::Kind::QuadBatch);
    EXPECT_EQ(whole[0].node, batch);
    EXPECT_EQ(whole[0].texture, texture.get());
    EXPECT_EQ(whole[1].node, after);
    for (size_t i = 0; i < batch->quads().size(); ++i) {
        const engine::QuadBatch::Quad& quad = batch->quads()[i];
        const engine::Corners own = engine::cornersOf(each[i]);
        // The corners start from the source size, so placementOf has to bring both the quad's
        // position and its stretch; the batch's world transform is applied on top.
        const engine::Corners placed = engine::cornersOf(whole[0].world * engine::placementOf(quad),
                                                         {quad.source.width, quad.source.height});
        for (int k = 0; k < 4; ++k) {
            // Compared exactly, with no tolerance, so both forms have to land on the very same
            // coordinates.
            EXPECT_EQ(placed.p[k].x, own.p[k].x) << "quad " << i << " corner " << k;
            EXPECT_EQ(placed.p[k].y, own.p[k].y) << "quad " << i << " corner " << k;
        }
        // Opacity belongs to the quad, 255 and 90 here, so a renderer that takes the batch whole
        // reads it from quads().
        EXPECT_EQ(each[i].opacity, quad.opacity);
    }
}
