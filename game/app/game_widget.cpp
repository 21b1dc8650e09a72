// The game widget's statics and the host-facing entry points. The routing to the main menu and
// the scene lands together with them; until then no widget is ever constructed.
#include "game/app/game_widget.h"

GameWidget* GameWidget::sm_instance = nullptr;
std::string GameWidget::resourcePath;

// Menu and scene routing lands with the menu and the scene.
void GameWidget::processMouseEvent(const QMouseEvent&) {}

// Menu and scene routing lands with the menu and the scene.
bool GameWidget::isShowingMenu() const {
    return false;
}

// Menu and scene routing lands with the menu and the scene.
void GameWidget::showMenu() {}
