// The chain's link band: one stretched, turned row of the band picture per link between fruit
// centres, in the chain's colour (the rainbow row for jokers), on to a finger near the last
// fruit, under the chain's marks; nothing without a chain.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/draw_list.h"
#include "game/display/game_stock.h"
#include "game/media/surface.h"
#include "game/scene/scene_private.h"
#include "tests/game/scene/playfield_fixture.h"

namespace {

constexpr int kRowHeight = 16;
constexpr int kRainbowRow = 6;

struct Point {
    double x, y;
};

// A cell's centre in design pixels: cells are 56 square from (92, 50).
Point centreOf(int column, int row) {
    return {92 + 56 * column + 28.0, 50 + 56 * row + 28.0};
}

// One drawn link: from the middle of its left edge to the middle of its right edge, design
// pixels with y down.
struct Link {
    Point from, to;
    double thickness;
    int sourceY;
};

Point designOf(engine::Vec2 p) {
    return {p.x, 768.0 - p.y};
}

Point middle(Point a, Point b) {
    return {0.5 * (a.x + b.x), 0.5 * (a.y + b.y)};
}

class ChainBandTest : public PlayfieldFixture {
  protected:
    ChainBandTest() { layBoard(4, 4, 2); }

    void chainOf(std::vector<QPoint> cells, int kind) {
        gameScene->d->chain = std::move(cells);
        gameScene->d->chainKind = kind;
    }

    // The band's links, back to front.
    std::vector<Link> links() const {
        const void* band = gameStock->chainBand.image()->texture.get();
        std::vector<Link> out;
        for (const engine::DrawCommand& cmd : visible()) {
            if (cmd.kind != engine::DrawCommand::Kind::Quad || cmd.texture != band) {
                continue;
            }
            const engine::Corners c = engine::cornersOf(cmd);
            const Point bl = designOf(c.p[0]), br = designOf(c.p[1]);
            const Point tr = designOf(c.p[2]), tl = designOf(c.p[3]);
            out.push_back({middle(bl, tl), middle(br, tr), std::hypot(tl.x - bl.x, tl.y - bl.y),
                           static_cast<int>(std::lround(cmd.source.y))});
        }
        return out;
    }
};

void expectNear(Point actual, Point expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1.0) << what;
    EXPECT_NEAR(actual.y, expected.y, 1.0) << what;
}

}  // namespace

TEST_F(ChainBandTest, LinksJoinTheFruitCentresInChainOrder) {
    // Straight, diagonal both ways, and back up: every direction a drag can take.
    const std::vector<QPoint> cells = {QPoint(0, 0), QPoint(1, 0), QPoint(2, 1),
                                       QPoint(1, 2), QPoint(1, 3), QPoint(2, 2)};
    chainOf(cells, 2);
    gameScene->hoverPoint = QPoint(900, 700);  // far off: no link to the finger
    repaint();
    const std::vector<Link> drawn = links();
    ASSERT_EQ(drawn.size(), cells.size() - 1);
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        expectNear(drawn[i].from, centreOf(cells[i].x(), cells[i].y()), "start");
        expectNear(drawn[i].to, centreOf(cells[i + 1].x(), cells[i + 1].y()), "end");
        EXPECT_NEAR(drawn[i].thickness, kRowHeight, 0.5);
        EXPECT_EQ(drawn[i].sourceY, 2 * kRowHeight);
    }
}

TEST_F(ChainBandTest, TheChainsColourPicksTheRowAndJokersShowTheRainbow) {
    const struct {
        int kind;
        int row;
    } cases[] = {{0, 0}, {3, 3}, {5, 5}, {16, kRainbowRow}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        chainOf({QPoint(0, 0), QPoint(1, 1)}, c.kind);
        repaint();
        const std::vector<Link> drawn = links();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].sourceY, c.row * kRowHeight);
    }
}

TEST_F(ChainBandTest, TheBandFollowsAFingerNearTheLastFruitForOneCellAtMost) {
    const Point last = centreOf(1, 1);
    const struct {
        QPoint finger;
        bool stretched;
        Point end;
    } cases[] = {
        {QPoint(210, 150), true, {210, 150}},                      // inside the next cell
        {QPoint(276, 134), true, {last.x + 56 * 1.4143, last.y}},  // cut to one diagonal
        {QPoint(289, 134), false, {}},                             // two cells off: an old position
        {QPoint(176, 134), false, {}},                             // on the last centre
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finger.x());
        chainOf({QPoint(0, 0), QPoint(1, 1)}, 1);
        gameScene->hoverPoint = c.finger;
        repaint();
        const std::vector<Link> drawn = links();
        ASSERT_EQ(drawn.size(), c.stretched ? 2u : 1u);
        if (c.stretched) {
            expectNear(drawn[1].from, last, "start");
            expectNear(drawn[1].to, c.end, "end");
        }
    }
}

TEST_F(ChainBandTest, TheBandLiesUnderTheMarksAndGoesWithTheChain) {
    chainOf({QPoint(0, 0), QPoint(1, 0), QPoint(2, 0)}, 2);
    repaint();
    ASSERT_EQ(links().size(), 2u);
    EXPECT_LT(depthOf("chain-band.png"), depthOf("item-bg.png"));
    EXPECT_GT(depthOf("chain-band.png"), depthOf("pause.png"));
    // Dragged back by one, then released.
    gameScene->d->chain.pop_back();
    repaint();
    EXPECT_EQ(links().size(), 1u);
    gameScene->d->clearChain();
    repaint();
    EXPECT_TRUE(links().empty());
}
