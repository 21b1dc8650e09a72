// Gliding between two steps: a node that moved a little is drawn part of the way, one that
// appeared, changed picture, jumped or follows the finger is drawn where it is now.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/draw_list.h"
#include "engine/core/sprite.h"
#include "engine/render/step_memory.h"
#include "tests/engine/render/offscreen_scene.h"

namespace {

using engine::DrawCommand;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;

// Feeds a step memory the draw lists of two successive steps and asks it for what to draw part of
// the way between them. The fixture observes one sprite before a test touches it; the test then
// changes the sprite, observes again and reads the sprite's blended command. That order matters,
// since a glide needs the state before the change to be on record. The second test takes the same
// path by hand with a batch, whose quads are blended one by one.
struct Fixture {
    engine::Scene scene;
    std::shared_ptr<engine::Texture> red = render_test::solidTexture(10, 10, {255, 0, 0, 255});
    std::shared_ptr<engine::Texture> blue = render_test::solidTexture(10, 10, {0, 0, 255, 255});
    Sprite* sprite = nullptr;
    engine::StepMemory memory;
    std::vector<DrawCommand> commands;
    // Raised before each use, so the constructor observes step 1 and the test's own observe() is
    // step 2, directly after it.
    uint64_t step = 0;

    Fixture() {
        sprite = scene.add(std::make_unique<Sprite>(red, Rect{0, 0, 10, 10}));
        sprite->setPosition({20, 20});
        // Starting from 0 lets a fade show in the blended opacity. The cases that leave it at 0
        // also need a fully transparent sprite to keep its command in the draw list, or halfWay()
        // finds nothing.
        sprite->setOpacity(0);
        observe();
    }
    void observe() {
        commands.clear();
        engine::buildDrawList(scene, commands, engine::QuadBatchForm::WholeQuadBatches);
        memory.observe(commands, ++step);
    }
    // The sprite's command as drawn half way through the step.
    DrawCommand halfWay() {
        for (const DrawCommand& cmd : commands) {
            // Matched by the node's address, so a case that replaces the sprite must also repoint
            // the member.
            if (cmd.node == sprite) {
                return memory.blended(cmd, 0.5f);
            }
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and an empty command goes back.
        ADD_FAILURE() << "the sprite is not drawn";
        return {};
    }
};

TEST(StepMemory, GlidesWhatMovedAndSnapsWhatCannotGlide) {
    struct Case {
        const char* what;
        std::function<void(Fixture&)> change;
        float left;  // of the sprite's content in root space, half way through the step
        uint8_t opacity;
    };
    const Case cases[] = {
        {"moved and faded in",
         [](Fixture& f) {
             f.sprite->setPosition({30, 20});
             f.sprite->setOpacity(255);
         },
         20.0f, 128},
        {"grew", [](Fixture& f) { f.sprite->setScale(2, 2); }, 12.5f, 0},
        {"still", [](Fixture&) {}, 15.0f, 0},
        {"jumped across the screen",
         [](Fixture& f) {
             f.sprite->setPosition({120, 20});
         },
         115.0f, 0},
        {"shows another region",
         [](Fixture& f) {
             f.sprite->setTextureRect({0, 0, 5, 10});
             f.sprite->setPosition({30, 20});
         },
         27.5f, 0},
        {"follows the finger",
         [](Fixture& f) {
             f.sprite->setBlendsBetweenSteps(false);
             f.sprite->setPosition({30, 20});
         },
         25.0f, 0},
        {"is a new sprite of another picture in the same place",
         [](Fixture& f) {
             f.sprite->setVisible(false);
             f.sprite = f.scene.add(std::make_unique<Sprite>(f.blue, Rect{0, 0, 10, 10}));
             f.sprite->setPosition({30, 20});
         },
         25.0f, 255},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so no case glides from a state another one left behind.
        Fixture f;
        c.change(f);
        f.observe();
        const DrawCommand cmd = f.halfWay();
        EXPECT_NEAR(cmd.world.apply({0, 0}).x, c.left, 1e-4) << c.what;
        EXPECT_EQ(cmd.opacity, c.opacity) << c.what;
    }
}

TEST(StepMemory, QuadsGlideByIndexUnlessTheirPictureChanged) {
    engine::Scene scene;
    auto* batch = scene.add(
        std::make_unique<engine::QuadBatch>(render_test::solidTexture(8, 8, {255, 255, 255, 255})));
    const Rect dot{0, 0, 4, 4};
    const Rect ring{4, 0, 4, 4};
    batch->add({dot, {0, 0, 4, 4}, 0});
    batch->add({dot, {50, 0, 4, 4}, 255});
    engine::StepMemory memory;
    std::vector<DrawCommand> commands;
    engine::buildDrawList(scene, commands, engine::QuadBatchForm::WholeQuadBatches);
    memory.observe(commands, 1);
    batch->clear();
    batch->add({dot, {10, 0, 4, 4}, 200});
    batch->add({ring, {60, 0, 4, 4}, 255});
    batch->add({dot, {90, 0, 4, 4}, 255});  // new: nothing to glide from
    // The command list is not rebuilt after the batch was refilled, so the expectations below also
    // need the command to lead to the batch's present quads.
    memory.observe(commands, 2);
    std::vector<engine::QuadBatch::Quad> scratch;
    // The result is a reference that may point into scratch, so scratch has to outlive it.
    const auto& quads = memory.blendedQuads(commands.front(), 0.25f, scratch);
    ASSERT_EQ(quads.size(), 3u);
    // A quarter of the way from 0 to 10, and below it a quarter of the way from opacity 0 to 200.
    EXPECT_FLOAT_EQ(quads[0].place.x, 2.5f);
    EXPECT_EQ(quads[0].opacity, 50);
    // A glide from 50 would give 52.5; the other texture rect makes it snap to 60.
    EXPECT_FLOAT_EQ(quads[1].place.x, 60.0f);
    EXPECT_FLOAT_EQ(quads[2].place.x, 90.0f);
}

}  // namespace
