// The game widget: builds the game in a fixed order (random seed, sound, profile, scene, display
// mode, music, first frame, title screen), routes pointer events between the menu and the board,
// and saves the profile when it goes away.
#include "game/app/game_widget.h"

#include <cstdio>

#include "game/core/random.h"
#include "game/core/signal_ids.h"
#include "game/display/display_wrapper.h"
#include "game/display/resource_path.h"
#include "game/display/scaler.h"
#include "game/media/surface.h"
#include "game/profile/game_profile.h"
#include "game/profile/profile_store.h"
#include "game/scene/game_scene.h"
#include "game/sound/game_sound.h"
#include "game/toolkit/painter.h"
#include "game/ui/menu_widget.h"
#include "game/ui/notice_banner.h"
#include "game/ui/orientation_screen.h"

GameWidget* GameWidget::sm_instance = nullptr;
std::string& GameWidget::resourcePath = gameResourcePath;

namespace {

constexpr int kTrackCount = 5;

}  // namespace

GameWidget::GameWidget(const std::string& path, QWidget* parent) : QWidget(parent) {
    resourcePath = path;
    qsrand();

    sndEngine = new GameSound();
    QObject::connectSignalSlot(sndEngine, signal_id::kMusicStopped, this,
                               slot_id::kPlayRandomMusic);

    notices = std::make_unique<NoticeBanner>();
    NoticeBanner::setCurrent(notices.get());
    gameProfile = new GameProfile(this);
    gameProfile->loadProfile();
    // Told at once: otherwise the player learns it after hours of play, when nothing was kept.
    if (const std::string problem = profileSavingProblem(); !problem.empty()) {
        notices->post("Progress cannot be saved: " + problem);
    }

    scene = std::make_unique<GameScene>(this);
    orientation = std::make_unique<OrientationScreen>(
        [this](const QMouseEvent& event) { routeMouseEvent(event); });

    setVideoMode();
    playRandomMusic();

    QPainter painter;
    hideAllSprites();
    scene->drawBackground(&painter, QRect());

    sm_instance = this;
    MenuBackdrop::setCurrent(this);
    scene->menu->activate(true);
}

GameWidget::~GameWidget() {
    // The host asks instance() before every event; it must not hand them to a widget that is gone.
    if (sm_instance == this) {
        sm_instance = nullptr;
        MenuBackdrop::setCurrent(nullptr);
    }
    PlayerInfo* player = gameProfile->currentPlayer();
    player->windowX = x();
    player->windowY = y();
    // The game ends after this save: it must be on disk before it counts as saved.
    gameProfile->saveProfile(GameProfile::SaveWait::OnDisk);
    delete sndEngine;
    sndEngine = nullptr;
    // Gone with the widget, so that a second launch in the same process (an activity made again)
    // does not run the old scene's timers beside the new one's.
    scene.reset();
    delete gameProfile;
    gameProfile = nullptr;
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
    scene->initGraphics();
}

void GameWidget::processMouseEvent(const QMouseEvent& event) {
    if (!orientation->takes(event) && !notices->takes(event)) {
        routeMouseEvent(event);
    }
}

void GameWidget::routeMouseEvent(const QMouseEvent& event) {
    MenuWidget* menu = scene->menu.get();
    if (!menu->isActive() && !menu->isShowingSubWidget()) {
        QGraphicsSceneMouseEvent sceneEvent(QPoint(event.x, event.y));
        switch (event.type) {
            case QMouseEvent::Press:
                scene->mousePressEvent(&sceneEvent);
                break;
            case QMouseEvent::Release:
                scene->mouseReleaseEvent(&sceneEvent);
                break;
            case QMouseEvent::Move:
                scene->mouseMoveEvent(&sceneEvent);
                break;
            default:
                break;
        }
        return;
    }
    if (event.type == QMouseEvent::Press) {
        menu->mousePressEvent(event);
    }
}

bool GameWidget::isShowingMenu() const {
    return scene->menu->isIdleState() && !scene->menu->isShowingSubWidget();
}

void GameWidget::showMenu() {
    scene->backToMainMenu();
}

void GameWidget::updateGameScene(bool flag) {
    scene->update(flag);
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
