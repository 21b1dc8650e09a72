// The running level's repaint: what shows, where, and in which depth order; the chain's marks and
// numbers; the text hint line; and a rebuild drawing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "game/effects/particles.h"
#include "game/scene/scene_private.h"
#include "game/targets/target_control.h"
#include "game/toolkit/buttons.h"
#include "game/ui/panels.h"
#include "tests/game/scene/playfield_fixture.h"

namespace {

using Place = std::pair<int, int>;

// Sorted by x and then y, so that comparisons of places do not depend on the order in which the
// sprites were drawn.
std::vector<Place> placesOf(const std::vector<Shown>& shown) {
    std::vector<Place> out;
    for (const Shown& s : shown) {
        out.emplace_back(s.x, s.y);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A panel that shows one picture, so that the panel layer can be found on screen.
class PicturePanel : public GamePanel {
  public:
    // The panel's rectangle and the picture share the corner (300, 200), as paintContent draws in
    // screen and not panel coordinates.
    PicturePanel(GamePanelControl* control, const QPixmap& picture)
        : GamePanel(control, QRect(300, 200, 100, 100)), picture(picture) {}
    void paintContent(QPainter& painter) override { painter.drawPixmap(300, 200, picture); }

    QPixmap picture;
};

class RepaintTest : public PlayfieldFixture {};

// Gives every layer something to show, repaints once, and then checks that the first entry of each
// name lies deeper than the first entry of the next.
TEST_F(RepaintTest, RunningLevelStacksEachLayerOverTheOneDrawnBefore) {
    layBoard(3, 3, 0);
    // Moves the middle item off its cell: column 1, row 1 starts at (148, 106), so the item must
    // show at (153, 103).
    gameScene->place(1, 1).item->offsetX = 5;
    gameScene->place(1, 1).item->offsetY = -3;
    // A chain of two puts the numbers 1 and 2 on screen. The longest chain is 7 so that its label
    // cannot be mistaken for one of them.
    gameScene->d->chain = {QPoint(0, 0), QPoint(1, 0)};
    gameScene->d->longestChain = 7;
    gameScene->score = 1234;
    gameScene->levelNumber = 12;
    gameScene->textHint = "Link three";
    gameScene->pauseButton->show();
    gameScene->createPixmapPopup(500, 300, 0, 0, loadPicture("popup.png", 24, 24), 20, false);
    targetControl->createTargets(GameTargetControl::Basic);
    PicturePanel panel(gameScene->d->panelControl.get(), loadPicture("panel-test.png", 30, 30));
    panel.show();
    // The emitter is advanced once before the repaint, so that there is a flare to draw.
    auto* sparkle = new ParticleEmitter(QRect(600, 400, 20, 20));
    sparkle->setCreator(new UniformParticleCreator(0));
    sparkle->advance();
    partControl->addEmitter(sparkle);

    repaint();

    const char* const backToFront[] = {
        "background",      "text:Level 12",  "sco.png",    "con1.png",  "text:7",
        "text:1234",       "bar-bg.png",     "bar.png",    "pause.png", "item-bg.png",
        "selection.png",   "item1.png",      "text:1",     "target",    "popup.png",
        "text:Link three", "panel-test.png", "flare1.png",
    };
    // Starting at -1 lets the background pass at depth 0. A missing name is caught before the
    // comparison, so it is not reported as a wrong order.
    int previous = -1;
    for (const char* name : backToFront) {
        const int depth = depthOf(name);
        ASSERT_GE(depth, 0) << name << " is not shown";
        EXPECT_GT(depth, previous) << name << " is not above the layer drawn before it";
        previous = depth;
    }

    // Cells are 56 apart from (92, 50), and the list runs column by column because placesOf sorts
    // by x first. The gap at (148, 106) is the moved item, found at (153, 103).
    EXPECT_EQ(placesOf(shown("item1.png")), (std::vector<Place>{{92, 50},
                                                                {92, 106},
                                                                {92, 162},
                                                                {148, 50},
                                                                {148, 162},
                                                                {153, 103},
                                                                {204, 50},
                                                                {204, 106},
                                                                {204, 162}}));
    const std::vector<Shown> pause = shown("pause.png");
    ASSERT_EQ(pause.size(), 1u);
    EXPECT_EQ(std::make_pair(pause[0].x, pause[0].y), std::make_pair(912, 595));
    // The generated picture is 20 x 20, so a size of 54 x 54 shows that the button scales it to
    // its own rectangle.
    EXPECT_EQ(std::make_pair(pause[0].width, pause[0].height), std::make_pair(54, 54));
}

struct ChainCase {
    size_t length;
    const char* selection;
};

class ChainMarkTest : public PlayfieldFixture, public ::testing::WithParamInterface<ChainCase> {};

// Writes the chain straight into the scene, so that any length can be tested without dragging, and
// checks marks and numbers cell by cell after one repaint.
TEST_P(ChainMarkTest, EveryChainCellShowsTheLengthsMarkAndItsOrderNumber) {
    const ChainCase& param = GetParam();
    layBoard(4, 4, 2);
    // Chain order runs backwards through the cells, so that numbers follow the chain, not the
    // board.
    for (size_t i = 0; i < param.length; ++i) {
        // Link 0 is cell 15, at column 3, row 3, and link 4 is cell 11, at column 3, row 2. The
        // longest case, 13, ends at cell 3, still on the 4 x 4 board.
        const int cell = 15 - static_cast<int>(i);
        gameScene->d->chain.push_back(QPoint(cell % 4, cell / 4));
    }
    repaint();

    std::vector<Place> cells;
    for (const QPoint& c : gameScene->d->chain) {
        // The top left corner of a chain cell in design pixels: column 3, row 3 gives (260, 218).
        cells.emplace_back(92 + 56 * c.x(), 50 + 56 * c.y());
    }
    std::sort(cells.begin(), cells.end());
    // Equal sorted lists mean one mark on each chain cell and none elsewhere.
    EXPECT_EQ(placesOf(shown("item-bg.png")), cells);
    EXPECT_EQ(placesOf(shown(param.selection)), cells);
    for (const char* other : {"selection.png", "selection2.png", "selection3.png", "selection4.png",
                              "selection5.png"}) {
        // Wrapped in a string so that the characters are compared, not the addresses of the two
        // literals.
        if (std::string(other) != param.selection) {
            EXPECT_TRUE(shown(other).empty()) << other;
        }
    }
    for (size_t i = 0; i < param.length; ++i) {
        const QPoint& c = gameScene->d->chain[i];
        const std::vector<Shown> number = shown("text:" + std::to_string(i + 1));
        // Exactly one match also rules out another label on screen with the same number, which
        // would make the place below ambiguous.
        ASSERT_EQ(number.size(), 1u) << "number " << i + 1;
        EXPECT_EQ(placesOf(number), (std::vector<Place>{{92 + 56 * c.x(), 50 + 56 * c.y()}}));
        EXPECT_EQ(std::make_pair(number[0].width, number[0].height), std::make_pair(56, 56));
    }
}

// The lengths lie on both sides of every change of mark: 5 to 6, 7 to 8, 9 to 10 and 11 to 12.
INSTANTIATE_TEST_SUITE_P(
    ChainLengths, ChainMarkTest,
    ::testing::Values(ChainCase{1, "selection.png"}, ChainCase{5, "selection.png"},
                      ChainCase{6, "selection2.png"}, ChainCase{7, "selection2.png"},
                      ChainCase{8, "selection3.png"}, ChainCase{9, "selection3.png"},
                      ChainCase{10, "selection4.png"}, ChainCase{11, "selection4.png"},
                      ChainCase{12, "selection5.png"}, ChainCase{13, "selection5.png"}),
    [](const ::testing::TestParamInfo<ChainCase>& info) {
        return "Length" + std::to_string(info.param.length);
    });

// The four item sprites prove that the repaint drew the board, so the missing marks are not just
// the result of a blank screen.
TEST_F(RepaintTest, NoChainShowsNoMarksAndNoNumbers) {
    layBoard(2, 2, 1);
    repaint();
    EXPECT_TRUE(shown("item-bg.png").empty());
    EXPECT_TRUE(shown("selection.png").empty());
    EXPECT_TRUE(shown("text:1").empty());
    EXPECT_EQ(shown("item2.png").size(), 4u);
}

struct TextHintCase {
    const char* hint;
    unsigned char resultsShown;
    bool drawn;
};

class TextHintTest : public PlayfieldFixture, public ::testing::WithParamInterface<TextHintCase> {};

TEST_P(TextHintTest, HintLineShowsUnderTheFieldUnlessEmptyOrAResultIsUp) {
    layBoard(2, 2, 0);
    gameScene->textHint = GetParam().hint;
    gameScene->resultsShown = GetParam().resultsShown;
    repaint();
    // The search is for a fixed text, the same in all cases, and so does not depend on the
    // parameter.
    const std::vector<Shown> line = shown("text:Drag across three");
    if (!GetParam().drawn) {
        EXPECT_TRUE(line.empty());
        return;
    }
    ASSERT_EQ(line.size(), 1u);
    // The label's box spans the full 1024 width from x 0, so the rectangle tells nothing about
    // where the letters begin.
    EXPECT_EQ(std::make_pair(line[0].x, line[0].y), std::make_pair(0, 675));
    EXPECT_EQ(std::make_pair(line[0].width, line[0].height), std::make_pair(1024, 30));
}

INSTANTIATE_TEST_SUITE_P(HintStates, TextHintTest,
                         ::testing::Values(TextHintCase{"Drag across three", 0, true},
                                           TextHintCase{"Drag across three", 1, false},
                                           TextHintCase{"", 0, false}),
                         [](const ::testing::TestParamInfo<TextHintCase>& info) {
                             // Test names must be unique within the suite: the three rows become
                             // Hint, HintUnderResult and NoHint.
                             return std::string(info.param.hint[0] ? "Hint" : "NoHint") +
                                    (info.param.resultsShown ? "UnderResult" : "");
                         });

// The first repaint shows that this board does draw something, so the empty screen after the
// second is due to the flag. paintingFlag must be 0 again afterwards, even though nothing was
// drawn.
TEST_F(RepaintTest, RebuildFlagLeavesTheScreenEmpty) {
    layBoard(3, 3, 0);
    gameScene->d->chain = {QPoint(0, 0)};
    repaint();
    ASSERT_FALSE(shown().empty());

    gameScene->rebuildFlag = 1;
    repaint();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(gameScene->paintingFlag, 0);
}

}  // namespace
