// The level start-up reveal on a 10 x 10 field: row by row, four columns a frame, the revealed
// items sliding in from a spread that starts at 25 and shrinks by one a frame; the thirtieth
// frame enters the level, and the next reveal starts from the full spread again.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "game/scene/scene_private.h"
#include "game/toolkit/buttons.h"
#include "tests/game/scene/playfield_fixture.h"

namespace {

using Place = std::pair<int, int>;

class StartupTest : public PlayfieldFixture {
  protected:
    // The spread lives for the whole process and is reset only when a reveal ends: end any
    // reveal a test left running, so that the next one starts from the full spread.
    void TearDown() override {
        for (int frame = 0; frame < 200 && gameScene->startupFlag; ++frame) {
            repaint();
        }
    }

    void startReveal() {
        gameScene->startupFlag = 1;
        gameScene->startupColumnProgress = 0;
        gameScene->startupRowProgress = 0;
    }

    std::vector<Place> items() const {
        std::vector<Place> out;
        for (const Shown& s : shown("item1.png")) {
            out.emplace_back(s.x, s.y);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Row r's items in columns below `columns`, at spread s around centre column 4, keeping those
    // the painter draws (left edge from -15 to 1099).
    static void addRow(std::vector<Place>& out, int r, int columns, int s) {
        for (int c = 0; c < columns; ++c) {
            const int x = 92 + 56 * c + 4 * s * (c - 4);
            if (x >= -15 && x <= 1099) {
                out.emplace_back(x, 50 + 56 * r);
            }
        }
    }
};

TEST_F(StartupTest, FieldIsRevealedRowByRowWhileTheItemsSlideIn) {
    layBoard(10, 10, 0);
    gameScene->d->chain = {QPoint(0, 0)};
    gameScene->pauseButton->show();
    startReveal();

    std::vector<std::vector<Place>> frames(31);
    for (int frame = 1; frame <= 30; ++frame) {
        ASSERT_TRUE(gameScene->startupFlag) << "the reveal ended before frame " << frame;
        repaint();
        frames[frame] = items();
        // Frame f draws at spread 26 - f (down to 0) the rows already complete and, of the row
        // in progress, the columns reached in the frames before.
        const int spread = std::max(0, 26 - frame);
        const int row = (frame - 1) / 3;
        const int columnsOfRow = 4 * ((frame - 1) % 3);
        std::vector<Place> expected;
        for (int r = 0; r < row; ++r) {
            addRow(expected, r, 10, spread);
        }
        addRow(expected, row, columnsOfRow, spread);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(items(), expected) << "frame " << frame;
        EXPECT_TRUE(shown("pause.png").empty()) << "frame " << frame;
        EXPECT_TRUE(shown("item-bg.png").empty()) << "frame " << frame;
        EXPECT_EQ(shown("sco.png").size(), 1u) << "frame " << frame;
    }
    EXPECT_FALSE(gameScene->startupFlag);
    // Column 0 of row 0 first shows in frame 2, 384 pixels left of its place and so off screen.
    EXPECT_EQ(frames[2], (std::vector<Place>{{12, 50}, {164, 50}}));
    EXPECT_EQ(frames[4], (std::vector<Place>{{28, 50},
                                             {172, 50},
                                             {316, 50},
                                             {460, 50},
                                             {604, 50},
                                             {748, 50},
                                             {892, 50},
                                             {1036, 50}}));
    EXPECT_EQ(frames[30].size(), 98u);
    EXPECT_EQ(gameScene->startupRowProgress, 0);
    EXPECT_EQ(gameScene->startupColumnProgress, 0);

    // Hand-checked frames of the next reveal: it starts again from spread 25.
    startReveal();
    repaint();
    EXPECT_TRUE(items().empty());
    repaint();
    EXPECT_EQ(items(), (std::vector<Place>{{12, 50}, {164, 50}}));
}

}  // namespace
