// Hint balloons on sideways and upright windows: each pointing balloon keeps clear of what it
// explains, stays on the canvas, and its tail ends on that part of the screen wherever the layout
// put it.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/draw_list.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/media/surface.h"
#include "game/toolkit/painter.h"
#include "game/ui/hint_control.h"
#include "tests/game/support/layer_fixture.h"

namespace {

struct Window {
    float width, height;
};

std::ostream& operator<<(std::ostream& out, const Window& w) {
    return out << w.width << "x" << w.height;
}

class HintBalloonLayoutTest : public LayerFixture, public ::testing::WithParamInterface<Window> {
  protected:
    HintBalloonLayoutTest() {
        Scaler::init();
        headless.addPicture("hint-balloon.png", 420, 280);
        headless.addPicture("hint-balloon-tail.png", 40, 30);
        layout.arrange(GetParam().width, GetParam().height, QRect(92, 50, 672, 560));
        screenLayout = &layout;
    }
    ~HintBalloonLayoutTest() override {
        screenLayout = nullptr;
        Scaler::release();
    }

    // Paints the balloon: the tip of the one tail it draws and the balloon's box (canvas pixels,
    // y down); false unless it drew one tail and one balloon.
    bool paint(HintPainter& balloon, CanvasPoint* tip, CanvasRect* box) {
        hideAllSprites();
        QPainter painter;
        balloon.paint(painter);
        const void* tail = pictures.picture(HintPictures::kTailName).image()->texture.get();
        const void* body = pictures.picture(HintPictures::kBalloonName).image()->texture.get();
        int tails = 0;
        int bodies = 0;
        for (const engine::DrawCommand& cmd : visible()) {
            if (cmd.kind != engine::DrawCommand::Kind::Quad) {
                continue;
            }
            const engine::Corners c = engine::cornersOf(cmd);
            const float height = static_cast<float>(getDesignHeight());
            if (cmd.texture == tail) {
                // The tip is the middle of the picture's right edge (corners 1 and 2).
                tip->x = (c.p[1].x + c.p[2].x) / 2;
                tip->y = height - (c.p[1].y + c.p[2].y) / 2;
                ++tails;
            } else if (cmd.texture == body) {
                // Corner 0 is the bottom left, corner 2 the top right.
                *box = {c.p[0].x, height - c.p[2].y, c.p[2].x - c.p[0].x, c.p[2].y - c.p[0].y};
                ++bodies;
            }
        }
        return tails == 1 && bodies == 1;
    }

    ScreenLayout layout;
    HintPictures pictures;
};

TEST_P(HintBalloonLayoutTest, ABalloonLeavesWhatItPointsAtInSightAndItsTailEndsOnIt) {
    const struct {
        const char* key;
        LayoutPart explained;
    } cases[] = {
        {"TimeHint", LayoutPart::Counters},         {"TargetHint", LayoutPart::Targets},
        {"NumberHint", LayoutPart::Targets},        {"FallerHint", LayoutPart::Targets},
        {"ToolBarHint", LayoutPart::ToolBar},       {"ToolsHint", LayoutPart::ToolBar},
        {"LongestChainHint", LayoutPart::Counters}, {"ToolHint0", LayoutPart::ToolBar},
        {"ToolHint6", LayoutPart::ToolBar},
    };
    GameHintControl hints(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const HintInfo* info = hints.hint(c.key);
        ASSERT_NE(info, nullptr);
        const CanvasPoint target = layout.placementOf(c.explained)
                                       .toCanvas({static_cast<float>(info->pointer.x()),
                                                  static_cast<float>(info->pointer.y())});
        HintPainter balloon(*info, pictures);
        CanvasPoint tip;
        CanvasRect box;
        ASSERT_TRUE(paint(balloon, &tip, &box));
        EXPECT_LT(std::hypot(tip.x - target.x, tip.y - target.y), 2.5)
            << "tip " << tip.x << "," << tip.y << " target " << target.x << "," << target.y;
        EXPECT_FALSE(box.contains(target)) << "the balloon covers what it points at";
        EXPECT_GE(box.x, 0.0f);
        EXPECT_GE(box.y, 0.0f);
        EXPECT_LE(box.x + box.width, layout.canvasWidth());
        EXPECT_LE(box.y + box.height, layout.canvasHeight());
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HintBalloonLayoutTest,
                         ::testing::Values(Window{390, 844}, Window{360, 780}, Window{768, 1024},
                                           Window{844, 390}, Window{667, 375}, Window{1024, 768}));

}  // namespace
