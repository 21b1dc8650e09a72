// The profile store over a headless engine: the stored text applied to the record and the sound
// engine, the text written back and surviving a relaunch, a save that fails traced as failed, and
// the player list.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/qobject.h"
#include "game/core/trace.h"
#include "game/profile/game_profile.h"
#include "game/sound/game_sound.h"
#include "tests/support/headless_engine.h"
#include "tests/support/temp_dir.h"

namespace {

// recordSaves is a plain function with no object of its own to write to, so what it sees lands in
// these two lists. They outlive a single test, so whoever installs the sink clears them first, or
// texts from an earlier test would count in the next one.
std::vector<std::string> savedTexts;
std::vector<std::string> failedTexts;

// Takes an event only when its name matches and it carries exactly one field. The count is tested
// before fields[0] is read, and an event with more or fewer fields leaves the lists as they were,
// so a change to the event's shape shows up as a missing text.
void recordSaves(const char* event, const TraceField* fields, size_t count) {
    if (std::string(event) == "profile-saved" && count == 1) {
        savedTexts.push_back(fields[0].text);
    }
    if (std::string(event) == "profile-save-failed" && count == 1) {
        failedTexts.push_back(fields[0].text);
    }
}

std::string storedText(testing_support::HeadlessEngine& headless) {
    return headless.engine().store().getString("Mosswick", "<none>");
}

// A store and a sound engine in place, as the game widget leaves them before loading.
class GameProfileTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the address of the sound engine is already
    // good here. The sink goes in last, after both lists are empty.
    GameProfileTest() {
        sndEngine = &sound;
        savedTexts.clear();
        failedTexts.clear();
        setTraceSink(recordSaves);
    }
    // This body runs before the members are destroyed: the global pointer is cleared while the
    // sound engine still exists, and the objects are removed while the engine and the profile are
    // still alive.
    ~GameProfileTest() override {
        setTraceSink(nullptr);
        sndEngine = nullptr;
        QObject::removeAllObjects();
    }

    // Looks the record up anew on each call, so it follows a change of currentIndex. With an index
    // outside the list it would give the spare player's record, not a listed one.
    LevelPackInfo& record() { return *profile.currentPlayer()->currentLevelPackInfo(); }

    // Declared first so that it is built before the sound engine and the profile and destroyed
    // after them.
    testing_support::HeadlessEngine headless;
    GameSound sound;
    GameProfile profile;
};

// The stored text and what must hold after loading it. The text's fields run in the order sound,
// music, level, score, longest chain, best level; the last four members follow that same order.
struct LoadCase {
    const char* stored;  // null: nothing stored yet
    bool soundOn;
    bool musicOn;
    int level;
    int score;
    int longestChain;
    int bestLevel;
};

// GoogleTest finds this by the argument's type and uses it to show the parameter. The null case
// needs its own words because streaming a null char pointer is undefined.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << (c.stored != nullptr ? c.stored : "(nothing stored)");
}

class ProfileLoadTest : public GameProfileTest, public ::testing::WithParamInterface<LoadCase> {};

// The key is left unset for a null text, which tests a missing key and not an empty one. Both
// volumes must be 64 in each case, since the text has no field for them.
TEST_P(ProfileLoadTest, StoredTextFillsTheRecordAndTheSwitches) {
    const LoadCase& c = GetParam();
    if (c.stored != nullptr) {
        headless.engine().store().setString("Mosswick", c.stored);
    }
    profile.loadProfile();
    EXPECT_EQ(record().level, c.level);
    EXPECT_EQ(record().score, c.score);
    EXPECT_EQ(record().longestChain, c.longestChain);
    EXPECT_EQ(record().bestLevel, c.bestLevel);
    EXPECT_EQ(sound.soundEnabled, c.soundOn);
    EXPECT_EQ(sound.musicEnabled, c.musicOn);
    EXPECT_EQ(sound.channelVolume, 64);
    EXPECT_EQ(sound.musicVolume, 64);
}

// Reading goes from left to right and stops at the first field that can't be read; the rest keep
// their defaults of level 1, score 0, chain 3 and best level 1. So "1,0,12" sets only the switches
// and the level, and in the last case the 9 and 6 after the oversized score are not taken, though
// both are in range.
INSTANTIATE_TEST_SUITE_P(
    Texts, ProfileLoadTest,
    ::testing::Values(LoadCase{nullptr, true, true, 1, 0, 3, 1},
                      LoadCase{"0,1,7,1234,9,6", false, true, 7, 1234, 9, 6},
                      LoadCase{"1,0,12", true, false, 12, 0, 3, 1},
                      LoadCase{"letters only", true, true, 1, 0, 3, 1},
                      // A switch is on only for exactly 1.
                      LoadCase{"2,-1,3,10,4,2", false, false, 3, 10, 4, 2},
                      // Values come into the range play can reach: the level within the
                      // pack or just past it, a score of at least 0, a longest chain from 3 to
                      // a whole 16 x 16 field, a best level within the pack.
                      LoadCase{"1,1,75,-5,0,99", true, true, 51, 0, 3, 50},
                      LoadCase{"1,1,51,2147483647,256,50", true, true, 51, 2147483647, 256, 50},
                      LoadCase{"1,1,2147483647,2147483647,2147483647,2147483647", true, true, 51,
                               2147483647, 256, 50},
                      LoadCase{"1,1,-2147483648,-2147483648,-2147483648,-2147483648", true, true, 1,
                               0, 3, 1},
                      LoadCase{"1,1,0,0,257,0", true, true, 1, 0, 256, 1},
                      // A number too large for an int is an unreadable field.
                      LoadCase{"0,0,4,99999999999,9,6", false, false, 4, 0, 3, 1}));

// The list is empty until loading, which adds the player itself. The pack count is 50 even for a
// name that no pack here has.
TEST_F(GameProfileTest, LoadMakesOnePlayerWithTheDefaultPackAndTheFlagsClear) {
    EXPECT_TRUE(profile.players.empty());
    profile.loadProfile();
    ASSERT_EQ(profile.players.size(), 1u);
    EXPECT_EQ(profile.currentIndex, 0);
    EXPECT_EQ(profile.currentPlayer()->name, "Player");
    ASSERT_EQ(profile.currentPlayer()->packs.size(), 1u);
    EXPECT_EQ(profile.currentPlayer()->packs[0]->name, "default");
    EXPECT_FALSE(profile.inGame);
    EXPECT_FALSE(profile.paused);
    EXPECT_EQ(profile.levelPackCount("default"), 50);
    EXPECT_EQ(profile.levelPackCount("other"), 50);
}

// Loading appends a player only when there is no current one. The stored text carries no name, so
// it fills the record of whoever is current, here Ann.
TEST_F(GameProfileTest, LoadKeepsAnExistingCurrentPlayer) {
    profile.setCurrentPlayer("Ann");
    headless.engine().store().setString("Mosswick", "1,1,5,20,4,4");
    profile.loadProfile();
    ASSERT_EQ(profile.players.size(), 1u);
    EXPECT_EQ(profile.currentPlayer()->name, "Ann");
    EXPECT_EQ(record().level, 5);
}

// Comparing the whole list also proves that one save gives one trace event, with the same text
// that went into the store.
TEST_F(GameProfileTest, SaveWritesTheSwitchesAndTheRecordAndTracesTheText) {
    profile.loadProfile();
    record().level = 7;
    record().score = 1234;
    record().longestChain = 9;
    record().bestLevel = 6;
    sound.enableSound(false);
    profile.saveProfile();
    EXPECT_EQ(storedText(headless), "0,1,7,1234,9,6");
    EXPECT_EQ(savedTexts, std::vector<std::string>{"0,1,7,1234,9,6"});
}

TEST_F(GameProfileTest, SaveWithoutASoundEngineCountsBothSwitchesOn) {
    profile.loadProfile();
    // Cleared only after loading, so that the save alone has to do without a sound engine and
    // write 1 for both switches.
    sndEngine = nullptr;
    record().level = 3;
    profile.saveProfile();
    EXPECT_EQ(storedText(headless), "1,1,3,0,3,1");
}

TEST_F(GameProfileTest, WithoutAListedPlayerNothingIsSavedOrApplied) {
    profile.loadProfile();
    // Stored after the first load, so the text differs from the record in memory (level 1,
    // switches on). A save that overwrote it or a load that applied it would both be seen.
    headless.engine().store().setString("Mosswick", "0,0,8,80,8,8");
    profile.currentIndex = 5;
    profile.saveProfile();
    EXPECT_EQ(storedText(headless), "0,0,8,80,8,8");
    EXPECT_TRUE(savedTexts.empty());
    profile.loadProfile();
    EXPECT_TRUE(sound.soundEnabled);
    // Read straight from the list, because record() would give the spare player while the index is
    // 5.
    EXPECT_EQ(profile.players[0]->packs[0]->level, 1);
}

// No engine is created here, so there is no store to read. Level 5 and score 70 differ from the
// defaults 1 and 0, so a load that reset the record would fail. A plain TEST has no fixture, hence
// the cleanup by hand at the end.
TEST(GameProfileNoEngineTest, AFailedReadKeepsTheRecordAndTurnsBothSwitchesOn) {
    GameSound sound;
    sndEngine = &sound;
    GameProfile profile;
    profile.setCurrentPlayer("Player");
    profile.currentPlayer()->packs[0]->level = 5;
    profile.currentPlayer()->packs[0]->score = 70;
    profile.loadProfile();
    EXPECT_EQ(profile.currentPlayer()->packs[0]->level, 5);
    EXPECT_EQ(profile.currentPlayer()->packs[0]->score, 70);
    EXPECT_TRUE(sound.soundEnabled);
    EXPECT_TRUE(sound.musicEnabled);
    sndEngine = nullptr;
    QObject::removeAllObjects();
}

// Holds only the folder, which outlives each engine a test opens on it; that is what lets a second
// engine find the first one's data.
class ProfileRelaunchTest : public ::testing::Test {
  protected:
    testing_support::TempDir data;
};

// The inner block ends the first run: its profile, sound engine and engine are destroyed before
// the second engine opens the same folder. The second run gets new objects, so what they hold
// after loading can only come from the store.
TEST_F(ProfileRelaunchTest, SavedProgressAndSwitchesComeBackAfterARelaunch) {
    {
        testing_support::HeadlessEngine first(data.path());
        GameSound sound;
        sndEngine = &sound;
        GameProfile profile;
        profile.loadProfile();
        LevelPackInfo* r = profile.currentPlayer()->currentLevelPackInfo();
        r->level = 12;
        r->score = 4321;
        r->longestChain = 11;
        r->bestLevel = 11;
        r->toolScore = 40;  // lives in memory only
        sound.enableMusic(false);
        profile.saveProfile();
        sndEngine = nullptr;
    }
    testing_support::HeadlessEngine second(data.path());
    GameSound sound;
    sndEngine = &sound;
    GameProfile profile;
    profile.loadProfile();
    const LevelPackInfo* r = profile.currentPlayer()->currentLevelPackInfo();
    EXPECT_EQ(r->level, 12);
    EXPECT_EQ(r->score, 4321);
    EXPECT_EQ(r->longestChain, 11);
    EXPECT_EQ(r->bestLevel, 11);
    // Not one of the six stored fields, so a new run starts it at 0 although it was 40 when the
    // profile was saved.
    EXPECT_EQ(r->toolScore, 0);
    EXPECT_TRUE(sound.soundEnabled);
    EXPECT_FALSE(sound.musicEnabled);
    sndEngine = nullptr;
    QObject::removeAllObjects();
}

TEST_F(ProfileRelaunchTest, ASaveThatDoesNotReachTheDiskIsTracedAsFailed) {
    namespace fs = std::filesystem;
    const std::string file = data.file("store.kv");
    // A folder in a file's place: the store cannot read it, or cannot rename its new text over it.
    const auto folderAt = [](const std::string& path) {
        return testing_support::writeFile(path + "/inside", "x");
    };
    // Each case has one hook that runs before the engine opens the store and one that runs after
    // the profile has loaded. The second case saves with Stored, showing that a refusal is known
    // without waiting for the disk.
    const struct {
        const char* name;
        std::function<bool()> beforeLaunch, afterLoad;
        GameProfile::SaveWait wait;
        bool saved;
    } cases[] = {
        {"a store that saves fine, waited for", [] { return true; }, [] { return true; },
         GameProfile::SaveWait::OnDisk, true},
        {"a store that cannot be read nor fall back: refused at once",
         [&] { return folderAt(file) && folderAt(file + ".fallback"); }, [] { return true; },
         GameProfile::SaveWait::Stored, false},
        // The folder appears after the store was opened: only the write itself fails.
        {"the file's place taken during the run, waited for", [] { return true; },
         [&] { return folderAt(file); }, GameProfile::SaveWait::OnDisk, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left a file or a folder at either path. remove_all handles both
        // and accepts a path that doesn't exist.
        fs::remove_all(file);
        fs::remove_all(file + ".fallback");
        ASSERT_TRUE(c.beforeLaunch());
        savedTexts.clear();
        failedTexts.clear();
        setTraceSink(recordSaves);
        {
            testing_support::HeadlessEngine headless(data.path());
            GameProfile profile;
            profile.loadProfile();
            ASSERT_TRUE(c.afterLoad());
            profile.currentPlayer()->currentLevelPackInfo()->level = 9;
            profile.saveProfile(c.wait);
        }
        setTraceSink(nullptr);
        // No sound engine is set in this test, so both switches are written as 1; the level is 9
        // and the other fields keep their defaults.
        const std::vector<std::string> text{"1,1,9,0,3,1"};
        // The text must be in exactly one of the two lists, so a save traced both ways fails as
        // well.
        EXPECT_EQ(savedTexts, c.saved ? text : std::vector<std::string>{});
        EXPECT_EQ(failedTexts, c.saved ? std::vector<std::string>{} : text);
        if (c.saved) {
            // Opened on the same folder after the saving engine is gone, so the text comes from
            // the disk. The temporary engine lives until the comparison is done.
            EXPECT_EQ(testing_support::HeadlessEngine(data.path())
                          .engine()
                          .store()
                          .getString("Mosswick", "<none>"),
                      text[0]);
        }
    }
    QObject::removeAllObjects();
}

// A known name moves currentIndex to that player, a new one is appended and becomes current, and
// an empty name changes neither the list nor the index.
TEST(GameProfilePlayersTest, NamesSelectOrAppendPlayers) {
    GameProfile profile;
    profile.setCurrentPlayer("Player");
    profile.setCurrentPlayer("Player");
    EXPECT_EQ(profile.players.size(), 1u);
    profile.setCurrentPlayer("Ann");
    ASSERT_EQ(profile.players.size(), 2u);
    EXPECT_EQ(profile.currentIndex, 1);
    EXPECT_EQ(profile.currentPlayer()->name, "Ann");
    // Compared by length and bytes: a prefix or a name with a NUL is another player.
    profile.setCurrentPlayer("Play");
    // The length of 8 is given because a string built from the bare literal would end at the NUL
    // and equal "Player".
    profile.setCurrentPlayer(std::string("Player\0x", 8));
    EXPECT_EQ(profile.players.size(), 4u);
    profile.setCurrentPlayer("Player");
    EXPECT_EQ(profile.currentIndex, 0);
    profile.setCurrentPlayer("");
    EXPECT_EQ(profile.currentIndex, 0);
    EXPECT_EQ(profile.players.size(), 4u);
}

// The spare stands in whenever currentIndex names no listed player. It is the same object on each
// call and never joins the list, so callers get a usable record without a null check.
TEST(GameProfilePlayersTest, NoCurrentPlayerGivesOneUnlistedSpare) {
    GameProfile profile;
    PlayerInfo* spare = profile.currentPlayer();
    ASSERT_NE(spare, nullptr);
    EXPECT_TRUE(spare->name.empty());
    ASSERT_NE(spare->currentLevelPackInfo(), nullptr);
    EXPECT_EQ(spare->currentLevelPackInfo()->level, 1);
    EXPECT_EQ(profile.currentPlayer(), spare);
    EXPECT_TRUE(profile.players.empty());
    profile.setCurrentPlayer("Player");
    EXPECT_NE(profile.currentPlayer(), spare);
    // A negative index must count as outside the list too, not be used to reach into it.
    profile.currentIndex = -3;
    EXPECT_EQ(profile.currentPlayer(), spare);
}

// delete leaves the pointer's value as it was, so the null seen afterwards must come from the
// destructor.
TEST(GameProfilePlayersTest, DestroyingTheGlobalStoreClearsTheGlobal) {
    gameProfile = new GameProfile();
    gameProfile->setCurrentPlayer("Player");
    delete gameProfile;
    EXPECT_EQ(gameProfile, nullptr);
}

}  // namespace
