// Where nodes land in root space: position, anchor, scale and clockwise rotation, through nested
// parents, read back as the corners of draw commands.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/draw_list.h"
#include "engine/core/sprite.h"
#include "tests/engine/core/scene_helpers.h"

namespace {

using engine::Vec2;

// Places nodes in a scene and checks where their corners land in root space, where y grows
// upwards. The parameterized test applies one case to a single sprite, builds the draw list and
// compares the corners of its only command. The nested tests add a parent, and check that a node's
// worldTransform and a list started at the sprite agree with the list of the whole tree. Corners
// are read only after all setters have run, since they come from the state at the time the list is
// built.
struct PlacementCase {
    std::string name;
    Vec2 position;
    Vec2 anchor;
    float scaleX, scaleY;
    float rotation;
    Vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left of the 100 x 50 content
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class SpritePlacement : public ::testing::TestWithParam<PlacementCase> {};

// A content point is taken relative to the anchor, scaled, turned clockwise and then moved to the
// position. In quarter_turn_after_scale the bottom-left corner is (-50, -25) from the centre,
// (-100, -25) after scaling and (-25, 100) after the turn, so it lands at (175, 400). Turning
// before scaling would give other corners.
TEST_P(SpritePlacement, CornersInRootSpace) {
    const PlacementCase& c = GetParam();
    engine::Scene scene;
    // The sprite shows a 100 x 50 part of a 256 x 256 texture, so the expected corners also show
    // that the content size follows the rectangle and not the texture.
    auto* sprite = scene.add(std::make_unique<engine::Sprite>(scene_tests::makeTexture(256, 256),
                                                              engine::Rect{0, 0, 100, 50}));
    sprite->setPosition(c.position);
    // A negative x marks a case that leaves the anchor alone, so this table cannot express a real
    // anchor with a negative x.
    if (c.anchor.x >= 0) {
        sprite->setAnchor(c.anchor);
    }
    sprite->setScale(c.scaleX, c.scaleY);
    sprite->setRotation(c.rotation);

    const auto list = scene_tests::drawListOf(scene);
    ASSERT_EQ(list.size(), 1u);
    // The corners keep the content's order, not the screen's: in the mirrored case corner 0 is the
    // content's bottom-left but lies at the right, at (250, 275).
    const engine::Corners got = engine::cornersOf(list[0]);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got.p[i].x, c.corners[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(got.p[i].y, c.corners[i].y, 1e-3) << "corner " << i;
    }
}

// An anchor of -1 keeps the sprite's default (its centre).
INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacement,
    ::testing::Values(PlacementCase{"centred_by_default",
                                    {200, 300},
                                    {-1, -1},
                                    1,
                                    1,
                                    0,
                                    {{150, 275}, {250, 275}, {250, 325}, {150, 325}}},
                      PlacementCase{"anchor_bottom_left",
                                    {200, 300},
                                    {0, 0},
                                    1,
                                    1,
                                    0,
                                    {{200, 300}, {300, 300}, {300, 350}, {200, 350}}},
                      PlacementCase{"anchor_top_right",
                                    {200, 300},
                                    {1, 1},
                                    1,
                                    1,
                                    0,
                                    {{100, 250}, {200, 250}, {200, 300}, {100, 300}}},
                      PlacementCase{"scaled_about_the_anchor",
                                    {200, 300},
                                    {-1, -1},
                                    2,
                                    0.5f,
                                    0,
                                    {{100, 287.5f}, {300, 287.5f}, {300, 312.5f}, {100, 312.5f}}},
                      PlacementCase{"mirrored",
                                    {200, 300},
                                    {-1, -1},
                                    -1,
                                    1,
                                    0,
                                    {{250, 275}, {150, 275}, {150, 325}, {250, 325}}},
                      // Clockwise on screen: the right edge turns downwards.
                      PlacementCase{"quarter_turn_clockwise",
                                    {200, 300},
                                    {-1, -1},
                                    1,
                                    1,
                                    90,
                                    {{175, 350}, {175, 250}, {225, 250}, {225, 350}}},
                      PlacementCase{"quarter_turn_after_scale",
                                    {200, 300},
                                    {-1, -1},
                                    2,
                                    1,
                                    90,
                                    {{175, 400}, {175, 200}, {225, 200}, {225, 400}}},
                      PlacementCase{"half_turn_about_corner",
                                    {0, 0},
                                    {0, 0},
                                    1,
                                    1,
                                    180,
                                    {{0, 0}, {-100, 0}, {-100, -50}, {0, -50}}},
                      PlacementCase{"anticlockwise_quarter",
                                    {0, 0},
                                    {0, 0},
                                    1,
                                    1,
                                    -90,
                                    {{0, 0}, {0, 100}, {-50, 100}, {-50, 0}}}),
    [](const auto& info) { return info.param.name; });

TEST(NestedPlacement, ParentsComposeFromTheLeafUp) {
    engine::Scene scene;
    auto* group = scene.add(std::make_unique<engine::Node>());
    // A plain node's anchor is (0, 0), so the group scales and turns about its own origin, which
    // lands at (10, 20).
    group->setPosition({10, 20});
    group->setScale(2, 2);
    group->setRotation(180);
    auto* sprite = group->add(std::make_unique<engine::Sprite>(scene_tests::makeTexture(16, 16),
                                                               engine::Rect{0, 0, 10, 10}));
    sprite->setPosition({5, 5});

    const auto list = scene_tests::drawListOf(scene);
    ASSERT_EQ(list.size(), 1u);
    // In the group the sprite covers (0,0)-(10,10); the group doubles it and turns it half round.
    const engine::Corners c = engine::cornersOf(list[0]);
    // The sprite's top-right corner (10, 10) is doubled to (20, 20), turned half round to (-20,
    // -20) and moved by (10, 20), which gives (-10, 0), the third entry.
    const Vec2 want[4] = {{10, 20}, {-10, 20}, {-10, 0}, {10, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c.p[i].x, want[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(c.p[i].y, want[i].y, 1e-3) << "corner " << i;
    }

    // The node's own world transform and a list built from the subtree agree with the tree's.
    const Vec2 viaNode = sprite->worldTransform().apply({0, 0});
    EXPECT_NEAR(viaNode.x, 10, 1e-3);
    EXPECT_NEAR(viaNode.y, 20, 1e-3);
    // The list starts at the sprite, yet the group's transform must still count. Without it the
    // top-right corner would be at (10, 10) instead of (-10, 0).
    const auto fromSubtree = scene_tests::drawListOf(*sprite);
    ASSERT_EQ(fromSubtree.size(), 1u);
    EXPECT_NEAR(engine::cornersOf(fromSubtree[0]).p[2].x, -10, 1e-3);
    EXPECT_NEAR(engine::cornersOf(fromSubtree[0]).p[2].y, 0, 1e-3);
}

// The anchor is a fraction of the content size: half of 40 x 20 is (20, 10), so with the anchor at
// (100, 100) the node's origin lies at (80, 90).
TEST(NestedPlacement, AnchorOfAPlainNodeUsesItsContentSize) {
    engine::Node root;
    auto* group = root.add(std::make_unique<engine::Node>());
    EXPECT_EQ(group->anchor(), (Vec2{0, 0}));
    // A plain node has no picture to take a size from. With a size of zero the anchor would shift
    // nothing and the origin would stay at (100, 100).
    group->setContentSize({40, 20});
    group->setAnchor({0.5f, 0.5f});
    group->setPosition({100, 100});
    const Vec2 origin = group->worldTransform().apply({0, 0});
    EXPECT_NEAR(origin.x, 80, 1e-4);
    EXPECT_NEAR(origin.y, 90, 1e-4);
}

}  // namespace
