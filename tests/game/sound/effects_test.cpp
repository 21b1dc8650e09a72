// Effects by number: the file each id plays, the rotation of effect 2, the ids that play nothing
// and the sound switch.
#include <climits>

#include "game/core/sound_ids.h"
#include "tests/game/sound/sound_fixture.h"

namespace {

using EffectTest = SoundFixture;

TEST_F(EffectTest, EachIdPlaysItsFileOnceAsAnEffect) {
    // The position in this list is the effect id. The last two entries, 20 and 21, repeat the file
    // of id 2 because they are the copies its rotation uses.
    const char* const files[] = {
        "disappear.wav", "smallhammer.wav", "unblock.wav",    "hammer.wav", "bighammer.wav",
        "bomb.wav",      "row.wav",         "randomkill.wav", "mixer.wav",  "twin.wav",
        "clock.wav",     "bonusend.wav",    "newitem.wav",    "target.wav", "levelstart.wav",
        "levelfail.wav", "levelwon.wav",    "beep.wav",       "bonus.wav",  "newtool.wav",
        "unblock.wav",   "unblock.wav"};
    ASSERT_EQ(sound->effects.size(), 22u);
    sound->enableSound(true);
    for (int id = 0; id < 22; ++id) {
        sound->playSound(id);
        // The total must grow by exactly one per call, which also makes the back() reads below
        // valid.
        ASSERT_EQ(requests().size(), static_cast<size_t>(id + 1));
        EXPECT_EQ(requests().back().kind, Kind::PlayEffect) << "id " << id;
        EXPECT_EQ(requests().back().name, files[id]) << "id " << id;
        EXPECT_FALSE(requests().back().loop) << "id " << id;
    }
}

// The names the game asks for effects by: each must index the file it is named after.
TEST_F(EffectTest, EachSoundNamePlaysTheFileItIsNamedAfter) {
    const struct {
        int id;
        const char* file;
    } cases[] = {
        {sound_id::kDisappear, "disappear.wav"},
        {sound_id::kSmallHammer, "smallhammer.wav"},
        {sound_id::kHammer, "hammer.wav"},
        {sound_id::kBigHammer, "bighammer.wav"},
        {sound_id::kBomb, "bomb.wav"},
        {sound_id::kRow, "row.wav"},
        {sound_id::kRandomKill, "randomkill.wav"},
        {sound_id::kMixer, "mixer.wav"},
        {sound_id::kTwin, "twin.wav"},
        {sound_id::kClock, "clock.wav"},
        {sound_id::kBonusEnd, "bonusend.wav"},
        {sound_id::kNewItem, "newitem.wav"},
        {sound_id::kTarget, "target.wav"},
        {sound_id::kLevelStart, "levelstart.wav"},
        {sound_id::kLevelFail, "levelfail.wav"},
        {sound_id::kLevelWon, "levelwon.wav"},
        {sound_id::kBeep, "beep.wav"},
        {sound_id::kBonus, "bonus.wav"},
        {sound_id::kNewTool, "newtool.wav"},
        {sound_id::kUnblock, "unblock.wav"},
        {sound_id::kUnblockCopy1, "unblock.wav"},
        {sound_id::kUnblockCopy2, "unblock.wav"},
    };
    ASSERT_EQ(sound->effects.size(), static_cast<size_t>(sound_id::kCount));
    sound->enableSound(true);
    for (const auto& c : cases) {
        sound->playSound(c.id);
        ASSERT_FALSE(requests().empty());
        EXPECT_EQ(requests().back().name, c.file) << "id " << c.id;
    }
    // The loop looks at the last request's name only, and the three unblock entries follow one
    // another with the same file. If one of them played nothing, the name check would still pass
    // on the request before it; this total would not.
    EXPECT_EQ(requests().size(), static_cast<size_t>(sound_id::kCount));
}

TEST_F(EffectTest, EffectTwoRotatesThroughItsThreeCopies) {
    sound->enableSound(true);
    // Three plays use up the copies and the fourth shows the wrap back to the first.
    for (int i = 0; i < 4; ++i) {
        sound->playSound(2);
    }
    // The trace carries the id chosen by the rotation and not the id asked for, which makes the
    // copies distinguishable although they share a file.
    EXPECT_EQ(traced,
              (std::vector<std::string>{"sound id=2", "sound id=20", "sound id=21", "sound id=2"}));
    EXPECT_EQ(requests().size(), 4u);
}

TEST_F(EffectTest, TheRotationIsSharedByEverySoundEngine) {
    sound->enableSound(true);
    sound->playSound(2);
    // The rotation's position is not a member of the engine object: the first engine plays 2, and
    // a newly built one goes on with 20. This is why the fixture has to put the rotation back to
    // its start for each test.
    GameSound other;
    other.enableSound(true);
    other.playSound(2);
    EXPECT_EQ(traced, (std::vector<std::string>{"sound id=2", "sound id=20"}));
}

TEST_F(EffectTest, IdsOutsideTheTableAndMissingEntriesPlayNothing) {
    sound->enableSound(true);
    Mix_FreeChunk(sound->effects[5]);
    // The slot is cleared after the free, since playSound(5) below would otherwise find a pointer
    // to a released buffer.
    sound->effects[5] = nullptr;
    // 22 is the first id past the 22-entry table, the extremes guard against a range check that
    // overflows or ignores the sign, and 5 is in range but emptied above.
    for (int id : {22, 23, 1000, INT_MAX, -1, -2, INT_MIN, 5}) {
        sound->playSound(id);
    }
    EXPECT_TRUE(requests().empty());
    // An empty trace too means that a refused id is dropped before it is reported.
    EXPECT_TRUE(traced.empty());
}

TEST_F(EffectTest, DisabledSoundPlaysNothingAndLeavesTheRotation) {
    // Sound starts switched off, so these two calls come before any enableSound; the later one
    // covers sound switched on and off again.
    sound->playSound(0);
    sound->playSound(2);
    sound->enableSound(true);
    sound->enableSound(false);
    sound->playSound(2);
    EXPECT_TRUE(requests().empty());
    sound->enableSound(true);
    sound->playSound(2);
    // Effect 2 was asked for twice while silent. Had those calls moved the rotation, this first
    // audible play would be traced as 20 or 21.
    EXPECT_EQ(traced, std::vector<std::string>{"sound id=2"});
}

TEST_F(EffectTest, VolumesAreStoredOnly) {
    sound->enableSound(true);
    sound->setChannelVolume(30, 4);
    sound->setMusicVolume(90);
    EXPECT_EQ(sound->channelVolume, 30);
    EXPECT_EQ(sound->musicVolume, 90);
    sound->playSound(0);
    sound->stopSound(0);
    sound->stopAllSounds();
    // One request for the whole test: neither the volume setters nor the two stop calls reach the
    // audio player.
    EXPECT_EQ(requestKinds(), std::vector<Kind>{Kind::PlayEffect});
}

// A plain TEST, so no headless engine stands behind the calls. Getting through them is most of the
// check; musicOn shows that the music switch stays on even though nothing can play.
TEST(EffectNoEngineTest, EffectsWithoutAnEngineAreSilentAndSafe) {
    GameSound sound;
    sound.enableSound(true);
    sound.playSound(0);
    sound.enableMusic(true);
    sound.loadMusic("1.mp3");
    sound.playMusic();
    EXPECT_TRUE(sound.musicOn);
    QObject::removeAllObjects();
}

}  // namespace
