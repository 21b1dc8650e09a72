// The scene's background rotation record: the player's scheme folder, the list of background
// names and which of them is current and next. The scene draws its background itself; this record
// only keeps the choice.
#pragma once

#include <string>
#include <vector>

#include "game/toolkit/pixmap.h"

class PlayerInfo;

class BgPrivate {
  public:
    std::string schemeDir;
    std::vector<std::string> names;
    QPixmap current;
    QPixmap next;
    int currentIndex = -1;
    int nextIndex = -1;
    int repaintCounter = 0;
    int transitionMode = 1;
};

class GameBackground {
  public:
    GameBackground();
    GameBackground(const GameBackground&) = delete;
    GameBackground& operator=(const GameBackground&) = delete;
    ~GameBackground();

    // Rebuilds the record for the player's scheme and picks the current and next background.
    void readProfile(PlayerInfo* player);

    // The pictures a level set-up picks its background from, by index.
    static constexpr int kLevelBackgrounds = 4;
    static std::string levelBackgroundPath(int index);
    // Has every level background decoded beside the game, so that no level start decodes one.
    static void loadLevelBackgroundsAhead();

    BgPrivate* d;  // owned
};

extern GameBackground* gameBackground;
