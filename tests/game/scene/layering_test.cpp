// Pictures the board has already drawn in a frame and that are drawn again later in it: the help
// screen over a paused game shows its fruit and target pictures on its panel, and the falling
// pictures of removed fruits leave the chain numbers above the fruits of their colour.
#include <gtest/gtest.h>

#include <string>

#include "game/display/game_stock.h"
#include "game/effects/particles.h"
#include "game/effects/points_item.h"
#include "game/profile/game_profile.h"
#include "game/scene/scene_private.h"
#include "game/targets/target_control.h"
#include "game/ui/help_widget.h"
#include "game/ui/menu_widget.h"
#include "tests/game/scene/playfield_fixture.h"

namespace {

class LayeringTest : public PlayfieldFixture {
  protected:
    // The frame the menu paints when Help is opened from the pause menu: the paused game, then
    // the help screen over it.
    void paintHelpOverGame(int page) {
        gameScene->menu->activate(true);
        gameScene->menu->busy = 1;
        gameScene->menu->setCurrentIndex(MenuWidget::HelpPage);
        gameProfile->paused = true;
        gameProfile->inGame = true;
        HelpWidget* help = gameScene->menu->helpWidget;
        help->helpPage = page;
        repaint();
        QPainter painter;
        help->paint(painter);
    }

    // Every entry of that name at (x, y) lies above the help panel.
    void expectOnHelpPanel(const std::string& name, int x, int y) {
        const int panel = depthOf("panel-help.png");
        ASSERT_GE(panel, 0);
        const std::vector<Shown> all = shown();
        bool found = false;
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].name == name && all[i].x == x && all[i].y == y) {
                found = true;
                EXPECT_GT(static_cast<int>(i), panel) << name << " at " << x << ", " << y;
            }
        }
        EXPECT_TRUE(found) << name << " is not shown at " << x << ", " << y;
    }
};

TEST_F(LayeringTest, HelpOverAPausedGameShowsItsFruitsOnItsPanel) {
    layBoard(3, 6, 0);
    for (int c = 0; c < 6; ++c) {
        delete gameScene->place(1, c).item;
        gameScene->place(1, c).item = new GameItem(static_cast<unsigned char>(c));
    }
    gameScene->place(2, 0).item->kind = 16;
    paintHelpOverGame(HelpWidget::HowToPlay);

    // The help screen stands at (100, 110); its fruits at (120 + 64 i, 402), the joker at
    // (120, 526), each over the board's own pictures of the same fruit.
    for (int i = 0; i < 6; ++i) {
        expectOnHelpPanel("item" + std::to_string(i + 1) + ".png", 120 + 64 * i, 402);
    }
    const int panel = depthOf("panel-help.png");
    const std::vector<Shown> all = shown();
    bool joker = false;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].x == 120 && all[i].y == 526 && all[i].width == 56) {
            joker = true;
            EXPECT_GT(static_cast<int>(i), panel);
        }
    }
    EXPECT_TRUE(joker) << "the joker is not shown on the help panel";
    // The board's fruits stay under the panel.
    EXPECT_LT(depthOf("item1.png"), panel);
}

TEST_F(LayeringTest, HelpOverAPausedGameShowsTheLevelsTargetPicture) {
    layBoard(3, 3, 0);
    targetControl->createTargets(GameTargetControl::Basic);
    paintHelpOverGame(HelpWidget::Targets);
    expectOnHelpPanel("target", 120, 260);
}

TEST_F(LayeringTest, ChainNumbersStayAboveTheFruitsWhileRemovedOnesFall) {
    layBoard(4, 4, 2);
    gameScene->d->chain = {QPoint(0, 0), QPoint(1, 1), QPoint(2, 2)};
    // The falling pictures of a chain just removed, of the same colour as the board.
    for (int i = 0; i < 3; ++i) {
        gameScene->createPixmapPopup(92 + 56 * i, 300, 0, 4, gameStock->items[2], 20, false);
    }
    repaint();

    const std::vector<Shown> all = shown();
    int lowestNumber = static_cast<int>(all.size());
    int highestBoardFruit = -1;
    for (size_t i = 0; i < all.size(); ++i) {
        const int at = static_cast<int>(i);
        const bool onChain = all[i].x == all[i].y + 42 && all[i].y >= 50 && all[i].y <= 162;
        if (all[i].name.rfind("text:", 0) == 0 && onChain) {
            lowestNumber = std::min(lowestNumber, at);
        }
        if (all[i].name == "item3.png" && all[i].y < 300) {
            highestBoardFruit = at;
        }
    }
    ASSERT_GE(highestBoardFruit, 0);
    ASSERT_LT(lowestNumber, static_cast<int>(all.size()));
    EXPECT_GT(lowestNumber, highestBoardFruit) << "a chain number lies under a board fruit";
    EXPECT_EQ(shown("item3.png").size(), 16u + 3u);
}

// Numbers read on every fruit, the white star of the joker and the pale lemon included: each one
// stands on a dark disc centred in its cell, above the fruits and under the number.
TEST_F(LayeringTest, ChainNumbersStandOnADiscAboveTheirFruit) {
    layBoard(2, 3, 1);
    for (int c = 0; c < 3; ++c) {
        gameScene->place(1, c).item->kind = 16;
    }
    gameScene->d->chain = {QPoint(0, 0), QPoint(1, 1), QPoint(2, 0)};
    repaint();

    const std::vector<Shown> all = shown();
    int highestFruit = -1;
    for (size_t i = 0; i < all.size(); ++i) {
        const bool joker = all[i].name == "other" && all[i].width == 56 && all[i].y >= 50;
        if (all[i].name == "item2.png" || joker) {
            highestFruit = std::max(highestFruit, static_cast<int>(i));
        }
    }
    for (size_t n = 0; n < gameScene->d->chain.size(); ++n) {
        const QPoint& cell = gameScene->d->chain[n];
        const int x = 92 + 56 * cell.x();
        const int y = 50 + 56 * cell.y();
        SCOPED_TRACE(testing::Message() << "number " << n + 1);
        int disc = -1;
        int number = -1;
        for (size_t i = 0; i < all.size(); ++i) {
            const Shown& s = all[i];
            if (s.name == "chain-number.png" && s.x == x + 13 && s.y == y + 13 && s.width == 30) {
                disc = static_cast<int>(i);
            }
            if (s.name == "text:" + std::to_string(n + 1) && s.x == x && s.y == y) {
                number = static_cast<int>(i);
            }
        }
        ASSERT_GE(disc, 0) << "no disc under the number";
        EXPECT_GT(disc, highestFruit);
        EXPECT_GT(number, disc);
    }
    EXPECT_EQ(shown("chain-number.png").size(), 3u);
}

}  // namespace

TEST_F(LayeringTest, PointsRiseAboveTheFruitsTheFallingPicturesAndTheSparkles) {
    layBoard(3, 3, 2);
    auto* sparkle = new ParticleEmitter(QRect(100, 60, 40, 40));
    sparkle->setCreator(new UniformParticleCreator(0));
    sparkle->advance();
    partControl->addEmitter(sparkle);
    // Removed fruits of the board's colour fall from the chain's cells.
    for (int i = 0; i < 3; ++i) {
        gameScene->createPixmapPopup(92 + 56 * i, 60, 0, 8, gameStock->items[2], 50, true);
    }
    gameScene->popups.push_back(new PointsItem(120, 78, 3));
    repaint();
    const std::vector<Shown> all = shown();
    int highestFruit = -1;
    int lowestDigit = -1;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].name == "item3.png") {
            highestFruit = static_cast<int>(i);
        } else if (all[i].name == "points-digits.png" && lowestDigit < 0) {
            lowestDigit = static_cast<int>(i);
        }
    }
    ASSERT_GE(lowestDigit, 0) << "no points shown";
    EXPECT_GT(lowestDigit, highestFruit) << "the points lie under a fruit";
    ASSERT_GE(depthOf("flare1.png"), 0);
    EXPECT_GT(lowestDigit, depthOf("flare1.png")) << "the points lie under the sparkles";
}
