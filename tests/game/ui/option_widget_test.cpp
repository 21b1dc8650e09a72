// The options screen inside the menu: its layout, the sound and music switch pairs with their
// click, the sound engine's switches and the profile saves they trigger, and the progress lines of
// the current level pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/profile/game_profile.h"
#include "game/profile/player_info.h"
#include "game/sound/game_sound.h"
#include "game/toolkit/buttons.h"
#include "game/ui/menu_widget.h"
#include "game/ui/option_widget.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

// Drives the options page through a whole MenuWidget and checks its geometry, switch states,
// engine flags, saved profile text and painted labels. A test calls build first, which sets the
// sound engine and only then creates the menu, because the switches take their starting state from
// the engine. Presses go to the menu and not straight to a switch, so the menu's routing is
// exercised too. Their effects are then read back from the switches, the engine, the store and the
// event list.
class OptionWidgetTest : public UiFixture {
  protected:
    // A menu on its options page, built while the engine's sound and music are as given.
    void build(bool sound, bool music) {
        sndEngine->enableSound(sound);
        sndEngine->enableMusic(music);
        menu.reset(new MenuWidget(nullptr));
        menu->initGraphics();
        menu->setCurrentIndex(MenuWidget::OptionsPage);
        options = menu->optionWidget;
        // Drops whatever building the menu recorded, so that soundsPlayed counts only what later
        // presses cause.
        events.clear();
    }
    void press(const QPoint& p) { pressMenu(menu.get(), p); }
    // The four switch states: sound on, sound off, music on, music off.
    std::vector<bool> switchStates() const {
        return {options->soundOnSwitch->state, options->soundOffSwitch->state,
                options->musicOnSwitch->state, options->musicOffSwitch->state};
    }
    // Reads the text in the store, not the live profile, so a change shows here only after a save.
    std::string storedProfile() { return headless.engine().store().getString("Mosswick"); }
    // Points into the live profile; a value written through it reaches the store only with the
    // next save.
    LevelPackInfo* pack() { return gameProfile->currentPlayer()->currentLevelPackInfo(); }
    // rfind at position 0 can match only at the start, which makes it a prefix test: "sound id=3"
    // counts, "menu active=1" does not.
    int soundsPlayed() const {
        return static_cast<int>(std::count_if(
            events.begin(), events.end(), [](const auto& e) { return e.rfind("sound", 0) == 0; }));
    }

    // Destroyed before the base fixture's destructor runs, so the menu goes while the sound engine
    // and the profile still exist.
    std::unique_ptr<MenuWidget> menu;
    OptionWidget* options = nullptr;
};

TEST_F(OptionWidgetTest, TheScreenAndItsControlsAtTheDesignSize) {
    build(true, true);
    struct Case {
        const char* name;
        const QWidget* widget;
        QRect rect;
    };
    // The rectangles are in screen coordinates, not relative to the options screen: the sound-on
    // switch starts 35 to the right of the screen's left edge (347 - 312). The page button starts
    // at 1060, beyond the design width of 1024.
    const Case cases[] = {
        {"screen", options, QRect(312, 106, 400, 548)},
        {"back", options->backButton, QRect(406, 560, 200, 62)},
        {"sound on", options->soundOnSwitch, QRect(347, 182, 120, 46)},
        {"sound off", options->soundOffSwitch, QRect(557, 182, 120, 46)},
        {"music on", options->musicOnSwitch, QRect(347, 292, 120, 46)},
        {"music off", options->musicOffSwitch, QRect(557, 292, 120, 46)},
        {"page, off screen", options->pageButton, QRect(1060, 122, 62, 62)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.widget->geometry, c.rect) << c.name;
    }
    EXPECT_EQ(options->soundOnSwitch->text, "ON");
    EXPECT_EQ(options->soundOffSwitch->text, "OFF");
}

TEST_F(OptionWidgetTest, TheSwitchesStartFromTheSoundEngine) {
    build(true, false);
    EXPECT_EQ(switchStates(), (std::vector<bool>{true, false, false, true}));
    // Both flags are reversed for the second menu, so switches with fixed starting states could
    // not pass both checks.
    build(false, true);
    EXPECT_EQ(switchStates(), (std::vector<bool>{false, true, true, false}));
}

// One press and its outcome. acts is false when the pressed switch is already the selected one.
// clickHeard is true when the press acts and the sound is on before or after it, so turning the
// sound off is still heard, and so is turning it on.
struct SwitchCase {
    const char* name;
    bool sound;  // the engine's switches before the press
    bool music;
    int which;  // 0 sound on, 1 sound off, 2 music on, 3 music off
    bool acts;
    bool soundAfter;
    bool musicAfter;
    bool clickHeard;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// SwitchCase.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class OptionSwitchTest : public OptionWidgetTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(OptionSwitchTest, APressActsOnlyOnTheSwitchNotSelected) {
    const SwitchCase& c = GetParam();
    build(c.sound, c.music);
    pack()->level = 7;
    // Puts a known text in the store, against which a press without effect can be compared.
    gameProfile->saveProfile();
    const std::string before = storedProfile();
    const std::vector<bool> statesBefore = switchStates();
    // The order must match the numbers used in SwitchCase::which.
    const QSwitch* switches[] = {options->soundOnSwitch, options->soundOffSwitch,
                                 options->musicOnSwitch, options->musicOffSwitch};
    press(centreOf(switches[c.which]));

    EXPECT_EQ(sndEngine->soundEnabled, c.soundAfter);
    EXPECT_EQ(sndEngine->musicEnabled, c.musicAfter);
    EXPECT_EQ(soundsPlayed(), c.clickHeard ? 1 : 0);
    EXPECT_EQ(menu->currentPage, MenuWidget::OptionsPage);
    if (!c.acts) {
        EXPECT_EQ(switchStates(), statesBefore);
        EXPECT_EQ(storedProfile(), before);
        return;
    }
    EXPECT_EQ(switchStates(),
              (std::vector<bool>{c.soundAfter, !c.soundAfter, c.musicAfter, !c.musicAfter}));
    // Only the head of the saved text is compared. Turning the sound off while music is on expects
    // "0,1,7,", where 7 is the level set above.
    const std::string expected =
        std::string(c.soundAfter ? "1" : "0") + "," + (c.musicAfter ? "1" : "0") + ",7,";
    EXPECT_EQ(storedProfile().rfind(expected, 0), 0u) << storedProfile();
}

INSTANTIATE_TEST_SUITE_P(
    Presses, OptionSwitchTest,
    testing::Values(SwitchCase{"SoundOnWhileOn", true, true, 0, false, true, true, false},
                    SwitchCase{"SoundOffWhileOn", true, true, 1, true, false, true, true},
                    SwitchCase{"SoundOnWhileOff", false, true, 0, true, true, true, true},
                    SwitchCase{"SoundOffWhileOff", false, true, 1, false, false, true, false},
                    SwitchCase{"MusicOffWhileOn", true, true, 3, true, true, false, true},
                    SwitchCase{"MusicOnWhileOn", true, true, 2, false, true, true, false},
                    SwitchCase{"MusicOnWhileOff", true, false, 2, true, true, true, true},
                    SwitchCase{"MusicOnWhileOffSilent", false, false, 2, true, false, true, false}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(OptionWidgetTest, SwitchingMusicBackOnRestartsTheTrack) {
    build(true, true);
    sndEngine->loadMusic("3.mp3");
    sndEngine->playMusic();
    press(centreOf(options->musicOffSwitch));
    EXPECT_FALSE(sndEngine->musicTimer->isActive());
    // Nothing here calls playMusic again, so a running timer afterwards shows that the switch
    // itself restarted the track.
    press(centreOf(options->musicOnSwitch));
    EXPECT_TRUE(sndEngine->musicTimer->isActive());
    EXPECT_TRUE(sndEngine->musicOn);
}

TEST_F(OptionWidgetTest, ThePaintShowsTheLabelsAndThePackProgress) {
    build(true, false);
    // The four values differ, so one painted on another's line is noticed.
    pack()->level = 12;
    pack()->score = 3456;
    pack()->longestChain = 9;
    pack()->bestLevel = 14;
    menu->update();
    const std::vector<std::string> shown = texts();
    for (const char* text :
         {"Sound :", "Music :", "Information :", "ON", "OFF", "Current level : 12/50",
          "Score : 3456", "Longest Chain : 9", "Best Level Record : 14"}) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
    }
}

TEST_F(OptionWidgetTest, BackReturnsToTheMainPage) {
    build(true, true);
    press(centreOf(options->backButton));
    EXPECT_EQ(menu->currentPage, MenuWidget::MainPage);
    EXPECT_EQ(soundsPlayed(), 1);
    EXPECT_TRUE(sndEngine->soundEnabled);
    EXPECT_TRUE(sndEngine->musicEnabled);
}

}  // namespace
