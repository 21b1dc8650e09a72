// Hint balloons that point: the tail leaves the balloon's body through the edge facing what the
// balloon explains and points straight at it; balloons without a target, or with one under the
// body, have no tail; and each game hint with a pointer points at its part of the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/draw_list.h"
#include "game/display/scaler.h"
#include "game/media/surface.h"
#include "game/toolkit/painter.h"
#include "game/ui/hint_control.h"
#include "tests/game/support/layer_fixture.h"

namespace {

struct Point {
    double x, y;
};

// A drawn tail: the middle of its base (left edge) and its tip (middle of the right edge), design
// pixels with y down.
struct Tail {
    Point base, tip;
};

Point designOf(engine::Vec2 p) {
    return {p.x, 768.0 - p.y};
}

class HintPointerTest : public LayerFixture {
  protected:
    HintPointerTest() {
        Scaler::init();
        headless.addPicture("hint-balloon.png", 420, 280);
        headless.addPicture("hint-balloon-tail.png", 40, 30);
    }
    ~HintPointerTest() override { Scaler::release(); }

    std::vector<Tail> tailsOf(HintInfo const& info) {
        HintPainter balloon(info, pictures);
        hideAllSprites();
        QPainter painter;
        balloon.paint(painter);
        const void* tail = pictures.picture(HintPictures::kTailName).image()->texture.get();
        std::vector<Tail> out;
        for (const engine::DrawCommand& cmd : visible()) {
            if (cmd.kind == engine::DrawCommand::Kind::Quad && cmd.texture == tail) {
                const engine::Corners c = engine::cornersOf(cmd);
                const Point bl = designOf(c.p[0]), br = designOf(c.p[1]);
                const Point tr = designOf(c.p[2]), tl = designOf(c.p[3]);
                out.push_back({{(bl.x + tl.x) / 2, (bl.y + tl.y) / 2},
                               {(br.x + tr.x) / 2, (br.y + tr.y) / 2}});
            }
        }
        return out;
    }

    HintPictures pictures;
};

// The body of a balloon at (300, 200), 400 x 280: rows 0 to 248 of 280.
constexpr double kLeft = 300, kTop = 200, kRight = 700, kBottom = 448;

bool onBodyEdge(Point p) {
    const double slack = 6;
    const bool inX = p.x > kLeft - slack && p.x < kRight + slack;
    const bool inY = p.y > kTop - slack && p.y < kBottom + slack;
    const bool nearX = std::fabs(p.x - kLeft) < slack || std::fabs(p.x - kRight) < slack;
    const bool nearY = std::fabs(p.y - kTop) < slack || std::fabs(p.y - kBottom) < slack;
    return inX && inY && (nearX || nearY);
}

// How far the target lies off the line from the tail's base through its tip, and whether it lies
// ahead of the tip.
double missBy(const Tail& t, Point target, bool* ahead) {
    const double dx = t.tip.x - t.base.x, dy = t.tip.y - t.base.y;
    const double length = std::hypot(dx, dy);
    const double along = ((target.x - t.base.x) * dx + (target.y - t.base.y) * dy) / length;
    *ahead = along > length - 1;
    return std::fabs((target.x - t.base.x) * dy - (target.y - t.base.y) * dx) / length;
}

}  // namespace

TEST_F(HintPointerTest, TheTailLeavesTheFacingEdgeAndPointsAtTheTarget) {
    const Point targets[] = {{950, 300}, {120, 320}, {500, 40},  {500, 700},
                             {960, 60},  {40, 740},  {980, 520}, {76, 617}};
    for (const Point& target : targets) {
        SCOPED_TRACE(std::to_string(target.x) + "," + std::to_string(target.y));
        const HintInfo info = HintInfo(QPoint(300, 200), QSize(400, 280), "text")
                                  .pointingAt(QPoint(int(target.x), int(target.y)));
        const std::vector<Tail> tails = tailsOf(info);
        ASSERT_EQ(tails.size(), 1u);
        EXPECT_TRUE(onBodyEdge(tails[0].base))
            << "base at " << tails[0].base.x << "," << tails[0].base.y;
        bool ahead = false;
        EXPECT_LT(missBy(tails[0], target, &ahead), 1.5);
        EXPECT_TRUE(ahead);
        // The tail ends on what it names, however far that is from the balloon.
        EXPECT_NEAR(tails[0].tip.x, target.x, 1.5);
        EXPECT_NEAR(tails[0].tip.y, target.y, 1.5);
    }
}

TEST_F(HintPointerTest, NoTargetOrATargetUnderTheBodyDrawsNoTail) {
    EXPECT_TRUE(tailsOf(HintInfo(QPoint(300, 200), QSize(400, 280), "text")).empty());
    EXPECT_TRUE(
        tailsOf(HintInfo(QPoint(300, 200), QSize(400, 280), "text").pointingAt(QPoint(500, 300)))
            .empty());
}

TEST(GameHintPointerTest, EachPointerPointsAtWhatItsBalloonExplains) {
    // The parts of the heads-up display, design pixels: the clock under the time bar, the column
    // of five targets, the score bar (where a full bar shows the tool) and the longest chain
    // icon.
    const QRect clock(24, 428, 103, 24);
    const QRect targets(916, 115, 50, 298);
    const QRect scoreBar(931, 428, 30, 186);
    const QRect longestChain(44, 585, 65, 65);
    const struct {
        const char* key;
        const QRect* explained;  // null: the balloon has no pointer
    } cases[] = {
        {"TimeHint", &clock},
        {"ToolBarHint", &scoreBar},
        {"TargetHint", &targets},
        {"ToolsHint", &scoreBar},
        {"LongestChainHint", &longestChain},
        {"ToolHint0", &scoreBar},
        {"ToolHint6", &scoreBar},
        {"NumberHint", &targets},
        {"ColorHint", &targets},
        {"FallerHint", &targets},
        {"PlayHint", nullptr},
        {"JockerHint", nullptr},
        {"LevelsHint", nullptr},
    };
    GameHintControl hints(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const HintInfo* info = hints.hint(c.key);
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(info->hasPointer, c.explained != nullptr);
        if (c.explained != nullptr) {
            const QRect& r = *c.explained;
            EXPECT_TRUE(info->pointer.x() >= r.x() && info->pointer.x() < r.x() + r.width() &&
                        info->pointer.y() >= r.y() && info->pointer.y() < r.y() + r.height())
                << info->pointer.x() << "," << info->pointer.y();
            const QRect balloon(info->pos, info->size);
            EXPECT_FALSE(balloon.contains(info->pointer)) << "the target lies under the balloon";
        }
    }
}
