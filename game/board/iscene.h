// The scene's common base, reachable everywhere through the global `scene`: the list of floating
// popups with the operations that fill it, and the scene's picture loader.
#pragma once

#include <string>
#include <vector>

#include "game/toolkit/painter.h"
#include "game/toolkit/pixmap.h"

class BaseItem;

class IScene {
  public:
    // Publishes this scene in `scene`.
    IScene();
    IScene(const IScene&) = delete;
    IScene& operator=(const IScene&) = delete;
    // Deletes the remaining popups; clears `scene` when it points here.
    ~IScene();

    // A drifting picture; atFront puts it under the others when the list is not empty.
    void createPixmapPopup(int x, int y, int dx, int dy, const QPixmap& pixmap, int lifetime,
                           bool atFront);
    // A text popup in a box; atFront puts it first in the list (painted under the others).
    void createStaticPopup(const QRect& box, const std::string& text, int flags, const QFont& font,
                           const QColor& colour, double opacity, int delay, int lifetime, int dx,
                           int dy, bool atFront, int kind);
    // A plain text popup in a 250 x 40 box centred on the point; atFront as for pictures.
    void createStaticPopup(const QPoint& centre, const std::string& text, int flags,
                           const QFont& font, const QColor& colour, double opacity, int delay,
                           int lifetime, int dx, int dy, bool atFront);
    // The points in an item-sized box at (x, y), rising one pixel per tick for 20 ticks.
    void createScorePopup(int x, int y, int points, bool atFront);

    // Loads "images/" + name into pixmap in the given mode and scales it to w x h; true on
    // success.
    static bool loadPixmap(QPixmap& pixmap, const std::string& name, int w, int h, bool batched);

    std::vector<BaseItem*> popups;  // owned, in paint order

  private:
    void insertPopup(BaseItem* item, bool atFront);
};

extern IScene* scene;
