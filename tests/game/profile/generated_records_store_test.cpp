// The records of the levels after the pack and of the daily level in the store: saved beside the
// profile text under their own keys, back after a relaunch, absent from an older build's store,
// and when damaged logged once and made safe without touching the other keys.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/core/qobject.h"
#include "game/profile/game_profile.h"
#include "game/profile/profile_store.h"
#include "tests/support/headless_engine.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

CalendarDay day(int year, int month, int dayOfMonth) {
    return CalendarDay{year, month, dayOfMonth};
}

class GeneratedRecordsStoreTest : public ::testing::Test {
  protected:
    ~GeneratedRecordsStoreTest() override { QObject::removeAllObjects(); }
    engine::KeyValueStore& store() { return headless.engine().store(); }
    testing_support::HeadlessEngine headless;
};

TEST_F(GeneratedRecordsStoreTest, AnOlderStoreOpensWithFreshRecordsAndKeepsItsOwnTexts) {
    store().setString("Mosswick", "1,1,51,9000,12,50");
    store().setString(kLevelProgressKey, "1;3:100");
    GameProfile profile;
    profile.loadProfile();
    EXPECT_EQ(profile.beyond.highestWon(), 50);
    EXPECT_EQ(profile.daily, DailyRecord());
    profile.saveProfile();
    EXPECT_EQ(store().getString("Mosswick"), "1,1,51,9000,12,50");
    // Records the player has not added to stay out of the store, which an older build wrote.
    EXPECT_EQ(store().entries().count(kBeyondProgressKey), 0u);
    EXPECT_EQ(store().entries().count(kDailyRecordKey), 0u);
}

TEST(GeneratedRecordsDamageTest, DamageIsLoggedOnceAndLeavesTheOtherKeysAlone) {
    struct Case {
        std::optional<std::string> beyond;
        std::optional<std::string> daily;
        const char* beyondOpened;
        const char* dailyOpened;
        size_t beyondLogged;
        size_t dailyLogged;
    };
    const Case cases[] = {
        {std::string("1;3:500,2:80"), std::string("1;2027-01-02,3,4,9"), "1;3:500,2:80",
         "1;2027-01-02,3,4,9", 0, 0},
        {std::string("1;3:500,x"), std::string("1;2027-01-02,3,4,9"), "1;3:500",
         "1;2027-01-02,3,4,9", 1, 0},
        {std::string("1;3:500"), std::string("1;2027-13-02,3,4,9"), "1;3:500", "1;", 0, 1},
        {std::string("zzz"), std::string(""), "1;", "1;", 1, 1},
        {std::nullopt, std::string("1;2027-01-02,3,4,9"), "1;", "1;2027-01-02,3,4,9", 0, 0},
    };
    for (const Case& c : cases) {
        testing_support::HeadlessEngine headless;
        engine::KeyValueStore& store = headless.engine().store();
        store.setString("Mosswick", "1,1,51,9000,12,50");
        store.setString(kLevelProgressKey, "1;3:100");
        if (c.beyond) {
            store.setString(kBeyondProgressKey, *c.beyond);
        }
        if (c.daily) {
            store.setString(kDailyRecordKey, *c.daily);
        }
        testing_support::LogCapture log;
        GameProfile profile;
        profile.loadProfile();
        const std::string shown = c.beyond.value_or("none") + " / " + c.daily.value_or("none");
        EXPECT_EQ(profile.beyond.text(), c.beyondOpened) << shown;
        EXPECT_EQ(profile.daily.text(), c.dailyOpened) << shown;
        EXPECT_EQ(log.countContaining("the record of the levels after the pack is damaged"),
                  c.beyondLogged)
            << shown;
        EXPECT_EQ(log.countContaining("the daily level's record is damaged"), c.dailyLogged)
            << shown;
        // The pack's record and the profile text open as they would without the new keys.
        EXPECT_EQ(profile.currentPlayer()->currentLevelPackInfo()->level, 51);
        EXPECT_EQ(profile.currentPlayer()->currentLevelPackInfo()->levels.stars(1), 3);
        EXPECT_EQ(profile.currentPlayer()->currentLevelPackInfo()->levels.highestWon(), 50);
        QObject::removeAllObjects();
    }
}

TEST(GeneratedRecordsRelaunchTest, WinsAndTheDailyComeBackAfterARelaunch) {
    testing_support::TempDir data;
    {
        testing_support::HeadlessEngine first(data.path());
        GameProfile profile;
        profile.loadProfile();
        EXPECT_EQ(profile.recordBeyondWin(51, 400, {300, 600}), 2);
        EXPECT_EQ(profile.latestWin().level, 51);
        EXPECT_EQ(profile.recordDaily(day(2027, 1, 2), true, 700, {300, 600}), 3);
        // Practice the same day: its stars are shown, not counted.
        EXPECT_EQ(profile.recordDaily(day(2027, 1, 2), false, 0, {300, 600}), 0);
        profile.saveProfile(GameProfile::SaveWait::OnDisk);
        QObject::removeAllObjects();
    }
    testing_support::HeadlessEngine second(data.path());
    EXPECT_EQ(second.engine().store().getString(kBeyondProgressKey), "1;2:400");
    EXPECT_EQ(second.engine().store().getString(kDailyRecordKey), "1;2027-01-02,3,1,1");
    GameProfile profile;
    profile.loadProfile();
    EXPECT_EQ(profile.beyond.stars(51), 2);
    EXPECT_EQ(profile.daily.streak(day(2027, 1, 3)), 1);
    QObject::removeAllObjects();
}

}  // namespace
