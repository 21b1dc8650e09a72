// Where points rise from: a released chain shows "+N" (its points) at its last cell, a faller
// collected on the bottom row "+10" at its cell; a dropped chain shows none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/effects/points_item.h"
#include "tests/game/scene/scene_input.h"
#include "tests/game/support/scene_fixture.h"

namespace {

class PointsPopupBoardTest : public SceneFixture {
  protected:
    PointsPopupBoardTest() { gameScene->inputBlocked = 0; }

    // The popup list can hold other kinds of item, so the cast picks out the points. The pointers
    // are borrowed from the scene and dangle once its popups are deleted.
    std::vector<const PointsItem*> pointsPopups() const {
        std::vector<const PointsItem*> out;
        for (BaseItem* popup : gameScene->popups) {
            if (const auto* points = dynamic_cast<const PointsItem*>(popup)) {
                out.push_back(points);
            }
        }
        return out;
    }
};

}  // namespace

TEST_F(PointsPopupBoardTest, AReleasedChainShowsItsPointsAtItsLastCell) {
    // Two cells are too few and the chain is dropped; three cells give 1 point and five give 3,
    // which is the length less two in both cases.
    const struct {
        std::vector<QPoint> cells;  // (column, row)
        const char* text;           // none for a dropped chain
    } cases[] = {
        {{QPoint(1, 1), QPoint(2, 1)}, nullptr},
        {{QPoint(1, 1), QPoint(2, 1), QPoint(3, 2)}, "+1"},
        {{QPoint(4, 2), QPoint(3, 2), QPoint(2, 1), QPoint(1, 1), QPoint(1, 2)}, "+3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells.size());
        layBoard({"#######",  //
                  "#00001#",  //
                  "#00001#",  //
                  "#######"});
        // QPoint holds the column in x and the row in y, while the cell helpers take the row
        // first, hence y before x.
        pressCell(*gameScene, c.cells[0].y(), c.cells[0].x());
        for (size_t i = 1; i < c.cells.size(); ++i) {
            dragCell(*gameScene, c.cells[i].y(), c.cells[i].x());
        }
        releasePointer(*gameScene);
        const std::vector<const PointsItem*> popups = pointsPopups();
        if (c.text == nullptr) {
            EXPECT_TRUE(popups.empty());
            continue;
        }
        // Stops the test here when the popup is missing, since the lines below index the first
        // entry.
        ASSERT_EQ(popups.size(), 1u);
        const QPoint centre = cellCentre(c.cells.back().y(), c.cells.back().x());
        EXPECT_EQ(std::string(popups[0]->text), c.text);
        EXPECT_EQ(popups[0]->centreX, centre.x());
        EXPECT_EQ(popups[0]->centreY, centre.y());
        // Popups outlive the board they rose from, so they are deleted and the list emptied before
        // the next case counts its own.
        for (BaseItem* popup : gameScene->popups) {
            delete popup;
        }
        gameScene->popups.clear();
    }
}

TEST_F(PointsPopupBoardTest, ACollectedFallerShowsTenAtItsCell) {
    layBoard({"#####",  //
              "#0F0#",  //
              "#1F1#",  //
              "#####"});
    // With the countdown at 1, a single nextCycle call is enough for the faller to be collected.
    gameScene->cycleCountdown = 1;
    gameScene->nextCycle();
    const std::vector<const PointsItem*> popups = pointsPopups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(std::string(popups[0]->text), "+10");
    // Row 2, column 2 is the lower of the two fallers. The one above it is not on the bottom row
    // yet, so just one popup is expected.
    EXPECT_EQ(popups[0]->centreX, cellCentre(2, 2).x());
    EXPECT_EQ(popups[0]->centreY, cellCentre(2, 2).y());
}
