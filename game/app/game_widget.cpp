// The game widget: builds the game in a fixed order (random seed, the world, display mode, music,
// first frame, title screen), routes pointer events between the menu and the board, and saves the
// profile when it goes away.
#include "game/app/game_widget.h"

#include <cstdio>

#include "game/app/game_world.h"
#include "game/core/random.h"
#include "game/core/signal_ids.h"
#include "game/display/display_wrapper.h"
#include "game/display/resource_path.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/media/surface.h"
#include "game/profile/game_profile.h"
#include "game/profile/profile_store.h"
#include "game/scene/game_scene.h"
#include "game/sound/game_sound.h"
#include "game/toolkit/painter.h"
#include "game/ui/menu_widget.h"
#include "game/ui/notice_banner.h"

std::string& GameWidget::resourcePath = gameResourcePath;

namespace {

constexpr int kTrackCount = 5;

}  // namespace

GameWidget::GameWidget(const std::string& path, QWidget* parent) : QWidget(parent) {
    resourcePath = path;
    qsrand();
    notices = std::make_unique<NoticeBanner>();
    NoticeBanner::setCurrent(notices.get());
    world = std::make_unique<GameWorld>();
    // Told at once: otherwise the player learns it after hours of play, when nothing was kept.
    if (const std::string problem = profileSavingProblem(); !problem.empty()) {
        notices->post("Progress cannot be saved: " + problem);
    }
    QObject::connectSignalSlot(sndEngine, signal_id::kMusicStopped, this,
                               slot_id::kPlayRandomMusic);

    setVideoMode();
    playRandomMusic();

    {
        QPainter painter;
        const ScreenRepaint repaint;
        gameScene()->drawBackground(&painter, QRect());
    }
    gameScene()->menu->activate(true);
}

GameWidget::~GameWidget() {
    PlayerInfo* player = gameProfile->currentPlayer();
    player->windowX = x();
    player->windowY = y();
    // The game ends after this save: it must be on disk before it counts as saved.
    gameProfile->saveProfile(GameProfile::SaveWait::OnDisk);
    // Gone with the widget, so that a second launch in the same process (an activity made again)
    // does not run the old scene's timers beside the new one's.
    world.reset();
}

GameScene* GameWidget::gameScene() const {
    return world->scene();
}

void GameWidget::setVideoMode() {
    PlayerInfo* player = gameProfile->currentPlayer();
    scaler->rescale(player->width, player->height);
    DisplayWrapper::dwrapper.dw_restoreMode();
    if (player->fullScreen) {
        DisplayWrapper::dwrapper.dw_switchMode(scaler->width, scaler->height, 0, true);
    } else {
        move(player->windowX, player->windowY);
    }
    player->width = scaler->width;
    player->height = scaler->height;
    gameScene()->initGraphics();
}

void GameWidget::processMouseEvent(const QMouseEvent& event) {
    if (!notices->takes(event)) {
        routeMouseEvent(event);
    }
}

void GameWidget::routeMouseEvent(const QMouseEvent& event) {
    GameScene* board = gameScene();
    MenuWidget* menu = board->menu.get();
    if (!menu->isActive() && !menu->isShowingSubWidget()) {
        QGraphicsSceneMouseEvent sceneEvent(QPoint(event.x, event.y));
        switch (event.type) {
            case QMouseEvent::Press:
                board->mousePressEvent(&sceneEvent);
                break;
            case QMouseEvent::Release:
                board->mouseReleaseEvent(&sceneEvent);
                break;
            case QMouseEvent::Move:
                board->mouseMoveEvent(&sceneEvent);
                break;
            default:
                break;
        }
        return;
    }
    switch (event.type) {
        case QMouseEvent::Press:
            menu->mousePressEvent(event);
            break;
        case QMouseEvent::Move:
            menu->mouseMoveEvent(event);
            break;
        case QMouseEvent::Release:
            menu->mouseReleaseEvent(event);
            break;
        default:
            break;
    }
}

bool GameWidget::isShowingMenu() const {
    const MenuWidget* menu = gameScene()->menu.get();
    return menu->isIdleState() && !menu->isShowingSubWidget();
}

void GameWidget::showMenu() {
    gameScene()->backToMainMenu();
}

void GameWidget::executeSlot(int slot) {
    if (slot == slot_id::kPlayRandomMusic) {
        playRandomMusic();
    }
}

void GameWidget::playRandomMusic() {
    char name[16];
    std::snprintf(name, sizeof(name), "%d.mp3", qrand() % kTrackCount + 1);
    sndEngine->loadMusic(name);
    sndEngine->playMusic();
}
