// The per-level record in the store, beside the six-field profile text: a store of an older build
// (no record) and a damaged record open with the progress the six fields show, a saved record
// comes back after a relaunch, and a won level records its stars and best score.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/qobject.h"
#include "game/profile/game_profile.h"
#include "game/profile/profile_store.h"
#include "game/profile/profile_text.h"
#include "game/scene/game_scene.h"
#include "game/sound/game_sound.h"
#include "tests/game/support/world_fixture.h"
#include "tests/support/headless_engine.h"
#include "tests/support/log_capture.h"

namespace {

// The stored text of these pairs, level 1 first.
std::string levelsText(const std::vector<std::string>& pairs) {
    std::string text = "1;";
    for (size_t i = 0; i < pairs.size(); ++i) {
        text += (i > 0 ? "," : "") + pairs[i];
    }
    return text;
}

std::vector<std::string> allWon() {
    return std::vector<std::string>(LevelProgress::kLevels, "1:0");
}

struct OpenCase {
    const char* name;
    const char* profile;
    std::optional<std::string> levels;  // nothing: a store of an older build
    std::string opened;                 // the record's text once loaded
    bool damageLogged;
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelRecordOpenTest : public ::testing::TestWithParam<OpenCase> {
  protected:
    ~LevelRecordOpenTest() override {
        sndEngine = nullptr;
        QObject::removeAllObjects();
    }
    testing_support::HeadlessEngine headless;
    GameSound sound;
};

TEST_P(LevelRecordOpenTest, TheRecordOpensOverWhatTheSixFieldsShowAndKeepsThem) {
    const OpenCase& c = GetParam();
    sndEngine = &sound;
    headless.engine().store().setString("Mosswick", c.profile);
    if (c.levels) {
        headless.engine().store().setString(kLevelProgressKey, *c.levels);
    }
    testing_support::LogCapture log;
    GameProfile profile;
    profile.loadProfile();
    const LevelPackInfo& record = *profile.currentPlayer()->currentLevelPackInfo();
    EXPECT_EQ(record.levels.text(), c.opened);
    EXPECT_EQ(log.countContaining("readData: the level record is damaged"),
              c.damageLogged ? 1u : 0u);
    // The six fields are taken as ever, whatever the record beside them holds.
    profile.saveProfile();
    const std::string& profileText = headless.engine().store().getString("Mosswick");
    int expected[kProfileFieldCount] = {1, 1, 1, 0, 3, 1};
    int saved[kProfileFieldCount] = {1, 1, 1, 0, 3, 1};
    readProfileFields(c.profile, expected);
    readProfileFields(profileText.c_str(), saved);
    EXPECT_EQ(saved[2], std::clamp(expected[2], 1, 51));
    EXPECT_EQ(saved[3], expected[3]);
    EXPECT_EQ(headless.engine().store().getString(kLevelProgressKey), c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, LevelRecordOpenTest,
    ::testing::Values(
        OpenCase{"a new player", "", std::nullopt, levelsText({}), false},
        OpenCase{"an old store at level 4", "1,1,4,120,5,3", std::nullopt,
                 levelsText({"1:0", "1:0", "1:0"}), false},
        OpenCase{"an old store back at level 1 after the whole pack", "1,1,1,9000,12,50",
                 std::nullopt, levelsText(allWon()), false},
        OpenCase{"an old store at the pack's end", "1,1,51,9000,12,50", std::nullopt,
                 levelsText(allWon()), false},
        OpenCase{"a record of this build", "1,1,3,400,6,2", levelsText({"3:250", "2:150"}),
                 levelsText({"3:250", "2:150"}), false},
        // An older build won levels 3 and 4 since: they count as won with one star.
        OpenCase{"a record an older build played on from", "1,1,5,700,6,4",
                 levelsText({"3:250", "2:150"}), levelsText({"3:250", "2:150", "1:0", "1:0"}),
                 false},
        OpenCase{"a record with an out-of-range pair", "1,1,3,400,6,2",
                 levelsText({"3:250", "7:150", "3:90"}), levelsText({"3:250", "1:0"}), true},
        OpenCase{"a record of letters", "1,1,3,400,6,2", std::string("garbage"),
                 levelsText({"1:0", "1:0"}), true},
        OpenCase{"an empty record", "1,1,2,400,6,1", std::string(), levelsText({"1:0"}), true}));

TEST(LevelRecordRelaunchTest, TheSavedRecordComesBackAfterARelaunch) {
    testing_support::TempDir data;
    std::string saved;
    {
        testing_support::HeadlessEngine first(data.path());
        GameProfile profile;
        profile.loadProfile();
        LevelPackInfo& record = *profile.currentPlayer()->currentLevelPackInfo();
        record.levels.recordWin(1, 3, 480);
        record.levels.recordWin(2, 2, 210);
        record.level = 3;
        profile.saveProfile(GameProfile::SaveWait::OnDisk);
        saved = record.levels.text();
    }
    testing_support::HeadlessEngine second(data.path());
    EXPECT_EQ(second.engine().store().getString("Mosswick"), "1,1,3,0,3,1");
    GameProfile profile;
    profile.loadProfile();
    EXPECT_EQ(profile.currentPlayer()->currentLevelPackInfo()->levels.text(), saved);
    EXPECT_EQ(saved, levelsText({"3:480", "2:210"}));
    QObject::removeAllObjects();
}

// One 8 x 8 level with a spawning first inner row.
std::string oneLevelScene() {
    std::string text = "ZVT1 1 0 0\n268435201 6 10 8 8\n";
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            text += r == 1 ? "65 " : "1 ";
        }
        text += "\n";
    }
    return text + "268435455\n";
}

class LevelWinRecordTest : public WorldFixture {
  protected:
    LevelWinRecordTest() {
        for (const char* name : {"item1.png", "item2.png", "item3.png", "item4.png", "item5.png",
                                 "item6.png", "item_jocker.png", "item_faller.png", "pause.png"}) {
            headless.addPicture(name, 56, 56);
        }
        testing_support::writeFile(headless.assets().file("default.zvt"), oneLevelScene());
        testing_support::writeFile(headless.assets().file("default.stars"), "1 150 300\n");
        // The pack so far holds 500 points: the level's own points decide its stars.
        headless.engine().store().setString("Mosswick", "1,1,1,500,3,1");
        buildWorld(GameWorld::kWholeGame);
        scene = world->scene();
    }

    LevelPackInfo& record() { return *gameProfile->currentPlayer()->currentLevelPackInfo(); }

    // Plays level 1 to a win that earned the points.
    void winWith(int points) {
        record().level = 1;
        ASSERT_EQ(scene->initLevel(1), 1);
        scene->score += points;
        scene->levelWon();
    }

    GameScene* scene = nullptr;
};

TEST_F(LevelWinRecordTest, AWinRecordsItsStarsAndPointsAndAWorseReplayLowersNothing) {
    winWith(160);
    EXPECT_EQ(record().levels.stars(1), 2);
    EXPECT_EQ(record().levels.best(1), 160);
    EXPECT_EQ(gameProfile->latestWin().stars, 2);
    // Saved with the profile, in the same store.
    EXPECT_EQ(headless.engine().store().getString(kLevelProgressKey), levelsText({"2:160"}));

    winWith(149);
    EXPECT_EQ(gameProfile->latestWin().stars, 1);
    EXPECT_EQ(gameProfile->latestWin().points, 149);
    EXPECT_EQ(record().levels.stars(1), 2);
    EXPECT_EQ(record().levels.best(1), 160);

    winWith(300);
    EXPECT_EQ(record().levels.stars(1), 3);
    EXPECT_EQ(record().levels.best(1), 300);
    EXPECT_EQ(headless.engine().store().getString(kLevelProgressKey), levelsText({"3:300"}));
}

TEST_F(LevelWinRecordTest, ANewGameKeepsTheStarsWon) {
    winWith(300);
    record().init();
    EXPECT_EQ(record().level, 1);
    EXPECT_EQ(record().levels.stars(1), 3);
}

}  // namespace
