// The player records: the pack list and the current-pack lookup, and a pack's restart.
#include <gtest/gtest.h>

#include "game/profile/player_info.h"

namespace {

// Checks the state that a restart and a lookup of an unknown pack must produce, using hand-filled
// records so that leftovers show. This helper holds the values of a new record and leaves the name
// to its caller, since the records it is given differ from listed ones in that.
void expectNewPack(const LevelPackInfo& p) {
    EXPECT_EQ(p.powerCostMode, 2);
    EXPECT_EQ(p.puzzle, 0);
    EXPECT_EQ(p.score, 0);
    EXPECT_EQ(p.timeBonus, 0);
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.toolScore, 0);
    EXPECT_EQ(p.currentTool, 0);
    EXPECT_EQ(p.longestChain, 3);
    EXPECT_EQ(p.bestLevel, 1);
    EXPECT_TRUE(p.items.empty());
}

TEST(PlayerInfoTest, AddLevelPackKeepsNamesUnique) {
    PlayerInfo player("Ann");
    player.addLevelPack("default");
    player.addLevelPack("extra");
    player.addLevelPack("extra");
    // A new player already holds one pack, so adding "default" changes nothing and the two adds of
    // "extra" bring the list from one to two.
    ASSERT_EQ(player.packs.size(), 2u);
    EXPECT_EQ(player.packs[1]->name, "extra");
    player.levelPack = "extra";
    // Compares pointers: the lookup must hand out the listed record itself, or progress written
    // through it would miss the list.
    EXPECT_EQ(player.currentLevelPackInfo(), player.packs[1]);
}

TEST(PlayerInfoTest, UnknownPackGivesAFreshUnlistedRecordEachTime) {
    PlayerInfo player("Ann");
    player.levelPack = "missing";
    LevelPackInfo* spare = player.currentLevelPackInfo();
    ASSERT_NE(spare, nullptr);
    EXPECT_TRUE(spare->name.empty());
    expectNewPack(*spare);
    spare->level = 9;
    spare->items.push_back(ItemInfo{3, 2});
    // The second lookup may reuse the first one's storage, so nothing is read through spare from
    // here on.
    LevelPackInfo* again = player.currentLevelPackInfo();
    expectNewPack(*again);
    EXPECT_EQ(player.packs.size(), 1u);
    EXPECT_EQ(player.packs[0]->level, 1);
}

TEST(PlayerInfoTest, InitRestartsProgressAndZeroesTheLedger) {
    LevelPackInfo pack("default");
    pack.powerCostMode = 1;
    pack.puzzle = 1;
    pack.score = 1234;
    pack.timeBonus = 50;
    pack.level = 7;
    pack.toolScore = 40;
    pack.currentTool = 3;
    pack.longestChain = 9;
    pack.bestLevel = 6;
    pack.items = {ItemInfo{5, 4}, ItemInfo{2, 1}};
    pack.init();
    EXPECT_EQ(pack.name, "default");
    // Mode and puzzle were set to 1, unlike a new record's 2 and 0, so a reset of either would
    // show.
    EXPECT_EQ(pack.powerCostMode, 1);
    EXPECT_EQ(pack.puzzle, 1);
    EXPECT_EQ(pack.score, 0);
    EXPECT_EQ(pack.timeBonus, 0);
    EXPECT_EQ(pack.level, 1);
    EXPECT_EQ(pack.toolScore, 0);
    EXPECT_EQ(pack.currentTool, 0);
    EXPECT_EQ(pack.longestChain, 3);
    EXPECT_EQ(pack.bestLevel, 1);
    // The entries stay in the list; just their two counts go back to zero.
    ASSERT_EQ(pack.items.size(), 2u);
    for (const ItemInfo& item : pack.items) {
        EXPECT_EQ(item.total, 0);
        EXPECT_EQ(item.spendable, 0);
    }
}

}  // namespace
