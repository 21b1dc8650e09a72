// The top-level object of the game: the host creates one and routes every pointer event and every
// question about the main menu through it. Until the widget toolkit and the scene exist it is a
// plain object carrying the statics the host reads.
#pragma once

#include <string>

#include "game/core/qobject.h"
#include "game/host/mouse_event.h"

class GameWidget : public QObject {
  public:
    // The one widget; null until its construction has finished.
    static GameWidget* instance() { return sm_instance; }

    // Routes a pointer event to the main menu or to the board.
    void processMouseEvent(const QMouseEvent& event);
    // True while the main menu shows its title screen.
    bool isShowingMenu() const;
    // Leaves the level for the main menu.
    void showMenu();

    static GameWidget* sm_instance;
    // Prefix of the resource folders; the host passes an empty one.
    static std::string resourcePath;
};
