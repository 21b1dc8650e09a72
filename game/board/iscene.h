// The scene's common base, reachable everywhere through the global `scene`: the board cells with
// their screen positions, the level counters, the list of floating popups with the operations that
// fill it, the removal operations tools share with chains, and the scene's picture loader.
#pragma once

#include <string>
#include <vector>

#include "game/board/game_item.h"
#include "game/core/board_size.h"
#include "game/toolkit/painter.h"
#include "game/toolkit/pixmap.h"

class BaseItem;

class IScene {
  public:
    // Publishes this scene in `scene`.
    IScene();
    IScene(const IScene&) = delete;
    IScene& operator=(const IScene&) = delete;
    // Deletes the items of every cell and the remaining popups, empties GameItem::itemsCount;
    // clears `scene` when it points here.
    ~IScene();

    static constexpr int kMaxRows = kBoardRows;
    static constexpr int kMaxColumns = kBoardColumns;

    // The cell at (row, column); both must lie in 0..15.
    PlaceInfo& place(int row, int column) { return cells[row * kMaxColumns + column]; }
    // True when (row, column) lies inside the 16 x 16 grid.
    static bool inGrid(int row, int column) {
        return row >= 0 && row < kMaxRows && column >= 0 && column < kMaxColumns;
    }

    // Touch screens have no cursor: both do nothing.
    void setDefaultGameCursor() {}
    void restoreCursor() {}
    // The folder of the current player's colour scheme.
    static std::string getSchemePath();
    // Adds seconds to the level clock with a "+%d" popup.
    void addTime(int seconds);
    // Marks the cell counted, schedules its item's death and bursts sparkles there; a cell already
    // counted this cycle, or one without an item, is left alone.
    void removeAndCountItem(int row, int column);
    // Schedules the death of the cell's item, which must be there, and bursts sparkles there.
    void burstItem(int row, int column);
    // Marks the cell counted and removes its item for one point with a score popup.
    void removeAndCountItemOnly(int row, int column);
    // Draws the text hint line under the field.
    void drawTextHint(QPainter& painter);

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

    std::vector<BaseItem*> popups;            // owned, in paint order
    PlaceInfo cells[kMaxRows * kMaxColumns];  // index row * 16 + column
    int columnX[kMaxColumns] = {};            // cell origins
    int rowY[kMaxRows] = {};
    int itemColumnX[kMaxColumns] = {};  // item origins (the same values)
    int itemRowY[kMaxRows] = {};
    int rows = 0;
    int columns = 0;
    int boardX = 0;
    int boardY = 0;
    int timeLeft = 6000;       // seconds
    int bonusTimeFlag = 0;     // 1 while no bonus time is counting
    int bonusTimeCounter = 0;  // half-seconds
    int score = 0;
    int levelNumber = 0;
    int levelCount = 0;
    QPixmap background;
    std::vector<int> activeItems;  // the kinds item generation draws from
    std::string textHint;

  private:
    void insertPopup(BaseItem* item, bool atFront);
    // Marks a grid cell counted for this cycle and returns its item when it may be removed: null
    // outside the grid, for a cell already counted, an empty cell or a dying item.
    GameItem* markCounted(int row, int column);
};

extern IScene* scene;
