// The repaint while the main menu is up: the title screen alone over no paused game, the full
// game frame under a paused game's veil (a primitive, so it leaves no mark), and the logo on top
// whenever a game is running.
#include <gtest/gtest.h>

#include "game/profile/game_profile.h"
#include "game/ui/menu_widget.h"
#include "tests/game/scene/playfield_fixture.h"

namespace {

struct MenuCase {
    const char* label;
    bool menuActive;
    int busy;  // 0: the menu's title screen
    bool paused;
    bool running;
    bool gameFrame;
    bool titleScreen;
    bool logo;
};

class MenuOverlayTest : public PlayfieldFixture, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuOverlayTest, MenuStateDecidesBetweenTitleScreenGameFrameAndLogo) {
    const MenuCase& param = GetParam();
    layBoard(3, 3, 0);
    gameScene->menu->activate(param.menuActive);
    gameScene->menu->busy = param.busy;
    gameProfile->paused = param.paused;
    gameProfile->inGame = param.running;
    repaint();

    EXPECT_EQ(!shown("background").empty(), param.gameFrame);
    EXPECT_EQ(shown("item1.png").size(), param.gameFrame ? 9u : 0u);
    EXPECT_EQ(!shown("sco.png").empty(), param.gameFrame);
    EXPECT_EQ(!shown("bg_menu.png").empty(), param.titleScreen);
    const std::vector<Shown> logo = shown("logo.png");
    if (!param.logo) {
        EXPECT_TRUE(logo.empty());
        return;
    }
    ASSERT_EQ(logo.size(), 1u);
    EXPECT_EQ(logo[0].x, (1024 - 400) / 2);
    EXPECT_EQ(logo[0].y, 112);
    EXPECT_EQ(shown().back().name, "logo.png") << "the logo is not on top";
}

INSTANTIATE_TEST_SUITE_P(
    MenuStates, MenuOverlayTest,
    ::testing::Values(MenuCase{"NoMenu", false, 0, false, true, true, false, false},
                      MenuCase{"TitleOverRunningGame", true, 0, false, true, false, true, true},
                      MenuCase{"TitleBeforeAnyGame", true, 0, false, false, false, true, false},
                      MenuCase{"PausedUnderTitle", true, 0, true, true, true, false, true},
                      MenuCase{"PausedUnderPanel", true, 1, true, true, true, false, true},
                      MenuCase{"PanelOverRunningGame", true, 1, false, true, true, false, true}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return info.param.label; });

}  // namespace
