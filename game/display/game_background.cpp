// The background rotation record and its rebuild from the player's scheme.
#include "game/display/game_background.h"

#include "game/core/random.h"
#include "game/display/resource_path.h"
#include "game/media/surface.h"
#include "game/profile/player_info.h"

GameBackground* gameBackground = nullptr;

GameBackground::GameBackground() : d(new BgPrivate()) {}

GameBackground::~GameBackground() {
    delete d;
}

void GameBackground::readProfile(PlayerInfo* player) {
    d->repaintCounter = 0;
    d->schemeDir = gameResourcePath + "schemes/" + player->scheme;
    // Rebuilt from scratch, so that every level set-up sees the same list.
    d->names.clear();
    d->names.push_back("bg1.jpg");

    d->currentIndex = qrand() % static_cast<int>(d->names.size());
    // With a single name the next background is that same one.
    d->nextIndex = 0;
}

std::string GameBackground::levelBackgroundPath(int index) {
    return "images/bg" + std::to_string(index) + ".png";
}

void GameBackground::loadLevelBackgroundsAhead() {
    std::vector<std::string> paths;
    for (int i = 0; i < kLevelBackgrounds; ++i) {
        paths.push_back(levelBackgroundPath(i));
    }
    IMG_LoadAhead(paths);
}
