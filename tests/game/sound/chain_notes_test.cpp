// The chain's notes: link and removal pitches by chain length, and a note's pitch reaching both
// the engine's audio player and the trace.
#include "game/sound/chain_notes.h"

#include <cmath>

#include "tests/game/sound/sound_fixture.h"

namespace {

// Frequency factor for a rise of n equal-tempered semitones: 0 gives 1.0 and 12 gives 2.0, a
// doubling.
float semitones(int n) {
    return static_cast<float>(std::pow(2.0, n / 12.0));
}

// The rise is the length less two, held between 0 and 18: a chain of 8 rises 6, one of 20 reaches
// 18, and 21 or 256 stay there.
TEST(ChainNotesTest, LinksRiseASemitoneFromTheThirdItemUpToAnOctaveAndAHalf) {
    const struct {
        int length;
        int rise;
    } cases[] = {{0, 0}, {1, 0},   {2, 0},   {3, 1},   {4, 2},
                 {8, 6}, {19, 17}, {20, 18}, {21, 18}, {256, 18}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(chainLinkPitch(c.length), semitones(c.rise)) << c.length;
    }
}

TEST(ChainNotesTest, OnlyChainsOfEightOrMoreAreRemovedHigher) {
    for (int length : {0, 3, 7}) {
        EXPECT_EQ(chainRemovalPitch(length), 1.0f) << length;
    }
    // The step is a fixed two semitones, a factor of about 1.122, however long the chain grows.
    for (int length : {8, 9, 30}) {
        EXPECT_FLOAT_EQ(chainRemovalPitch(length), semitones(2)) << length;
    }
}

using NoteTest = SoundFixture;

TEST_F(NoteTest, ANoteCarriesItsPitchToTheEngineAndTheTrace) {
    sound->enableSound(true);
    sound->playNote(2, 1.5f);
    // A plain sound between two notes must come out at 1.0, which shows that a note's pitch does
    // not stick to the sounds after it.
    sound->playSound(0);
    sound->playNote(13, 0.75f);
    ASSERT_EQ(requests().size(), 3u);
    EXPECT_EQ(requests()[0].name, "unblock.wav");
    EXPECT_EQ(requests()[0].pitch, 1.5f);
    EXPECT_EQ(requests()[1].pitch, 1.0f);
    EXPECT_EQ(requests()[2].pitch, 0.75f);
    EXPECT_EQ(traced, (std::vector<std::string>{"sound id=2", "sound id=0", "sound id=13"}));
    EXPECT_EQ(pitches, (std::vector<float>{1.5f, 1.0f, 0.75f}));
}

TEST_F(NoteTest, ANoteFollowsTheSoundSwitchAndTheRotation) {
    sound->playNote(2, 1.5f);
    EXPECT_TRUE(requests().empty());
    sound->enableSound(true);
    // The note refused while sound was off did not advance the rotation, so this one still gets id
    // 2 and the next gets 20.
    sound->playNote(2, 1.5f);
    sound->playNote(2, 2.0f);
    EXPECT_EQ(traced, (std::vector<std::string>{"sound id=2", "sound id=20"}));
}

}  // namespace

namespace {

using VibrationTest = SoundFixture;

TEST_F(VibrationTest, AVibrationReachesTheEngineOnlyWithSoundOn) {
    sound->vibrate(12);
    EXPECT_TRUE(requests().empty());
    sound->enableSound(true);
    sound->vibrate(12);
    sound->vibrate(0);  // nothing to feel
    sound->vibrate(40);
    // Four calls leave two requests: the one made with sound off and the one of zero length are
    // dropped.
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[0].kind, Kind::Vibrate);
    EXPECT_EQ(requests()[0].milliseconds, 12);
    EXPECT_EQ(requests()[1].milliseconds, 40);
}

}  // namespace
