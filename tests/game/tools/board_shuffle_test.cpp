// The board's one-step shuffle: only idle items change places, empty cells and busy items stay,
// every cell keeps its flags, and a board with fewer than two idle items reports that nothing
// moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/tools/board_shuffle.h"
#include "tests/game/support/scene_fixture.h"

namespace {

class BoardShuffleTest : public SceneFixture {};

TEST_F(BoardShuffleTest, OnlyIdleItemsMoveAndCellsKeepTheirFlags) {
    layBoard({"######", "#0123#", "#.+45#", "#0J12#", "######"});
    GameItem* falling = gameScene->place(3, 3).item;
    falling->state = GameItem::Falling;
    std::vector<unsigned int> flags;
    std::vector<int> idleKinds;
    for (int number = 0; number < 256; ++number) {
        const PlaceInfo& cell = gameScene->cells[number];
        flags.push_back(cell.flags);
        if (cell.item != nullptr && cell.item != falling) {
            idleKinds.push_back(cell.item->kind);
        }
    }
    const size_t popupsBefore = gameScene->popups.size();

    ASSERT_TRUE(shuffleIdleItems(QPixmap()));

    EXPECT_EQ(gameScene->place(3, 3).item, falling);
    EXPECT_EQ(kindAt(2, 1), -1);
    EXPECT_EQ(kindAt(2, 2), -1);
    std::vector<int> after;
    for (int number = 0; number < 256; ++number) {
        const PlaceInfo& cell = gameScene->cells[number];
        EXPECT_EQ(cell.flags, flags[static_cast<size_t>(number)]) << "cell " << number;
        if (cell.item != nullptr && cell.item != falling) {
            after.push_back(cell.item->kind);
        }
    }
    std::sort(idleKinds.begin(), idleKinds.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, idleKinds);
    // Nine idle items make four swaps, each showing a popup at both of its cells.
    EXPECT_EQ(gameScene->popups.size() - popupsBefore, 8u);
}

TEST_F(BoardShuffleTest, FewerThanTwoIdleItemsMoveNothing) {
    layBoard({"#####", "#0..#", "#####"});
    EXPECT_FALSE(shuffleIdleItems(QPixmap()));
    EXPECT_EQ(kindAt(1, 1), 0);
    EXPECT_TRUE(gameScene->popups.empty());
}

}  // namespace
