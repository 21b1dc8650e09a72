// The background record: its start values and its rebuild from the player's scheme.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/app/game_widget.h"
#include "game/display/game_background.h"
#include "game/profile/player_info.h"

namespace {

TEST(GameBackgroundTest, StartsEmptyWithIndicesUnset) {
    GameBackground bg;
    EXPECT_TRUE(bg.d->schemeDir.empty());
    EXPECT_TRUE(bg.d->names.empty());
    EXPECT_EQ(bg.d->currentIndex, -1);
    EXPECT_EQ(bg.d->nextIndex, -1);
    EXPECT_EQ(bg.d->repaintCounter, 0);
    EXPECT_EQ(bg.d->transitionMode, 1);
}

TEST(GameBackgroundTest, ReadProfileRebuildsFromTheSchemeAndDrawsOneNumber) {
    const std::string savedPath = GameWidget::resourcePath;
    GameWidget::resourcePath = "res/";
    PlayerInfo player("Player");
    player.scheme = "winter";
    GameBackground bg;
    bg.d->repaintCounter = 9;

    srand48(77);
    bg.readProfile(&player);
    bg.readProfile(&player);
    const long afterTwo = lrand48();

    EXPECT_EQ(bg.d->schemeDir, "res/schemes/winter");
    // Every set-up sees the same one-name list, however many came before.
    EXPECT_EQ(bg.d->names, std::vector<std::string>{"bg1.jpg"});
    EXPECT_EQ(bg.d->currentIndex, 0);
    EXPECT_EQ(bg.d->nextIndex, 0);
    EXPECT_EQ(bg.d->repaintCounter, 0);
    // One number per rebuild: the third of the sequence comes next.
    srand48(77);
    lrand48();
    lrand48();
    EXPECT_EQ(afterTwo, lrand48());
    GameWidget::resourcePath = savedPath;
}

}  // namespace
