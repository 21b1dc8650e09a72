// The bonus ledger: its round trip through the level-pack record, the powers and the slot row.
#include <gtest/gtest.h>

#include "game/display/scaler.h"
#include "game/profile/player_info.h"
#include "game/tools/game_bonus.h"
#include "game/tools/tool_set.h"
#include "tests/game/support/layer_fixture.h"

namespace {

// Checks how the bonus ledger trades entries with a level-pack record, lays out its slot
// rectangles and rebuilds its powers. The tests set up a pack or the ledger by hand, make one call
// and compare the fields it should have changed. The scaler is shared state: the constructor sets
// it up before the ledger and the destructor releases it, so it exists while a test runs.
class GameBonusTest : public LayerFixture {
  protected:
    GameBonusTest() {
        for (const char* name : {"power2.png", "power3.png", "power4.png", "power5.png"}) {
            headless.addPicture(name, 64, 64);
        }
        Scaler::init();
        bonus.setupItems(6);
    }
    ~GameBonusTest() override { Scaler::release(); }

    GameBonus bonus;
};

TEST_F(GameBonusTest, TheFirstWonLevelOfANewPackStoresSixEmptyEntries) {
    LevelPackInfo pack;
    bonus.readProfile(&pack, nullptr);
    bonus.writeProfile(&pack);
    ASSERT_EQ(pack.items.size(), 6u);
    for (const ItemInfo& item : pack.items) {
        EXPECT_EQ(item.total, 0);
        EXPECT_EQ(item.spendable, 0);
    }
}

// The ledger, `menuKind` included, is dirtied first, so the test fails if reading merges with old
// values instead of replacing them. The record holds two colours, and entries 2 to 5 must come out
// as zero.
TEST_F(GameBonusTest, ReadingGivesZeroForColoursTheRecordLacks) {
    LevelPackInfo pack;
    pack.items = {{5, 2}, {7, 3}};
    pack.powerCostMode = 1;
    pack.puzzle = 4;
    bonus.ledger[0].onLevel = 9;
    bonus.ledger[4].total = 11;
    bonus.menuKind = 2;
    bonus.readProfile(&pack, nullptr);

    ASSERT_EQ(bonus.ledger.size(), 6u);
    const int totals[] = {5, 7, 0, 0, 0, 0};
    const int spendable[] = {2, 3, 0, 0, 0, 0};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(bonus.ledger[i].onLevel, 0) << i;
        EXPECT_EQ(bonus.ledger[i].total, totals[i]) << i;
        EXPECT_EQ(bonus.ledger[i].spendable, spendable[i]) << i;
    }
    EXPECT_EQ(bonus.powerCostMode, 1);
    // The stored 4 only has to read as true; the number itself is not compared.
    EXPECT_TRUE(bonus.puzzle);
    EXPECT_EQ(bonus.menuKind, -1);
}

TEST_F(GameBonusTest, WritingKeepsEntriesBeyondTheLedgerAndOverwritesTheOthers) {
    for (int i = 0; i < 6; ++i) {
        bonus.ledger[i] = {1, 10 + i, 20 + i};
    }
    LevelPackInfo pack;
    // The seventh entry has no ledger counterpart, so it shows whether writing truncates the
    // record.
    pack.items = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {77, 88}};
    bonus.writeProfile(&pack);
    ASSERT_EQ(pack.items.size(), 7u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pack.items[i].total, 10 + i);
        EXPECT_EQ(pack.items[i].spendable, 20 + i);
    }
    EXPECT_EQ(pack.items[6].total, 77);

    // A second ledger starts without these values, so what it reports can only have come through
    // the record.
    GameBonus again;
    again.setupItems(6);
    again.readProfile(&pack, nullptr);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(again.ledger[i].total, 10 + i);
        EXPECT_EQ(again.ledger[i].spendable, 20 + i);
    }
}

TEST_F(GameBonusTest, SlotsShareTheRowUnderTheBoard) {
    bonus.updateRects(5);
    ASSERT_EQ(bonus.slots.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        // Slots are 171 wide at a pitch of 173, which leaves two pixels between neighbours: slot 0
        // covers x 0 to 170 and slot 1 starts at 173.
        EXPECT_EQ(bonus.slots[k], QRect(k * 173, 712, 171, scaler->itemHeight)) << k;
    }
    bonus.updateRects(0);
    EXPECT_TRUE(bonus.slots.empty());
}

TEST_F(GameBonusTest, GraphicsRebuildTheFivePowers) {
    bonus.initGraphics(nullptr);
    // The repeated call must replace the powers; appending would give ten.
    bonus.initGraphics(nullptr);
    ASSERT_EQ(bonus.powers.size(), 5u);
    const char* titles[] = {"Low", "Middle", "Strong", "Elimination", "Demolition"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bonus.powers[i]->title, titles[i]);
        EXPECT_EQ(bonus.powers[i]->value, 500 * (i + 1));
        EXPECT_EQ(bonus.powers[i]->rect, QRect(100, 100 * (i + 1), 660, 80));
        // The constructor registers pictures for power2 to power5 only, so the first power has no
        // image.
        EXPECT_EQ(bonus.powers[i]->pixmap.hasImage(), i > 0) << i;
    }
    EXPECT_EQ(bonus.powers[1]->pixmap.size(), QSize(48, 48));
}

}  // namespace
