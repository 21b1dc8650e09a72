// The scene base: cell ownership, popup creation and ownership, the clock bonus, the removal
// operations shared by chains and tools, and the picture loader with its path rule.
#include "game/board/iscene.h"

#include <cstdio>

#include "game/core/saturating.h"
#include "game/display/game_stock.h"
#include "game/display/picture_loading.h"
#include "game/display/resource_path.h"
#include "game/display/scaler.h"
#include "game/effects/base_item.h"
#include "game/effects/particles.h"
#include "game/profile/game_profile.h"

// Keeps what a scene shares with its helpers: the grid of cells, the popups, the score and the
// time left. A removal first passes markCounted, which yields a cell's item only once while its
// mark stands; the item is then scheduled for death, with a particle burst or with a point and its
// popup. The popup creators end in insertPopup, which hands the object to the list that the
// destructor deletes. The scene made last is the one the global names.
IScene* scene = nullptr;

IScene::IScene() {
    scene = this;
}

IScene::~IScene() {
    for (PlaceInfo& cell : cells) {
        delete cell.item;
        cell.item = nullptr;
    }
    // Cleared after the loop, because the items still uncount themselves in the map as they are
    // deleted.
    GameItem::clearItemsCountMap();
    for (BaseItem* item : popups) {
        delete item;
    }
    // If a newer scene has registered itself meanwhile, its entry must stay.
    if (scene == this) {
        scene = nullptr;
    }
}

// The item must come from new and belong to no one else, since the scene deletes it from now on.
void IScene::insertPopup(BaseItem* item, bool atFront) {
    if (atFront) {
        popups.insert(popups.begin(), item);
    } else {
        popups.push_back(item);
    }
}

void IScene::createPixmapPopup(int x, int y, int dx, int dy, const QPixmap& pixmap, int lifetime,
                               bool atFront) {
    insertPopup(new PixmapItem(x, y, dx, dy, pixmap, lifetime), atFront);
}

void IScene::createStaticPopup(const QRect& box, const std::string& text, int flags,
                               const QFont& font, const QColor& colour, double opacity, int delay,
                               int lifetime, int dx, int dy, bool atFront, int kind) {
    insertPopup(
        new TextItem(box, text, flags, font, colour, opacity, delay, lifetime, dx, dy, kind),
        atFront);
}

// Turns the centre into a box and leaves the rest to the overload above: centre (400, 300) gives a
// box at (275, 280), 250 wide and 40 high.
void IScene::createStaticPopup(const QPoint& centre, const std::string& text, int flags,
                               const QFont& font, const QColor& colour, double opacity, int delay,
                               int lifetime, int dx, int dy, bool atFront) {
    // A 200 x 40 box widened by a quarter of its width, centred on the point.
    const QRect box(centre.x() - 125, centre.y() - 20, 250, 40);
    createStaticPopup(box, text, flags, font, colour, opacity, delay, lifetime, dx, dy, atFront,
                      TextItem::PlainText);
}

void IScene::createScorePopup(int x, int y, int points, bool atFront) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", points);
    // The box covers one item from its corner (x, y), so the centred number sits in the middle of
    // the cell.
    const QRect box(x, y, scaler->itemWidth, scaler->itemHeight);
    createStaticPopup(box, text, Qt::AlignCenter, gameStock->fonts[1], QColor(Qt::white), 1.0, 0,
                      20, 0, -1, atFront, TextItem::PlainText);
}

bool IScene::loadPixmap(QPixmap& pixmap, const std::string& name, int w, int h, bool batched) {
    return loadScaledPixmap(pixmap, name, w, h, batched);
}

std::string IScene::getSchemePath() {
    // Serves a world built without a profile. The result has no slash at its end: with an empty
    // resource prefix it is "schemes/default".
    std::string scheme = "default";
    if (gameProfile != nullptr) {
        scheme = gameProfile->currentPlayer()->scheme;
    }
    return gameResourcePath + "schemes/" + scheme;
}

void IScene::addTime(int seconds) {
    timeLeft += seconds;
    char text[16];
    std::snprintf(text, sizeof text, "+%d", seconds);
    // The 40 is subtracted after X(114) is computed and so does not go through the scaler.
    const QRect box(scaler->X(114) - 40, scaler->Y(76), scaler->X(100), scaler->Y(30));
    createStaticPopup(box, text, Qt::AlignLeft | Qt::AlignTop, gameStock->fonts[3],
                      QColor(Qt::yellow), 1.0, 0, 20, 0, -1, false, TextItem::PlainText);
}

// Returns the item that may be removed now, or null when the cell is outside the grid, already
// marked, empty or holding an item that is about to die.
GameItem* IScene::markCounted(int row, int column) {
    if (!inGrid(row, column)) {
        return nullptr;
    }
    PlaceInfo& cell = place(row, column);
    if (cell.flags & CountedMark) {
        return nullptr;
    }
    // Set before the item is looked at, so an empty or dying cell counts as visited too.
    cell.flags |= CountedMark;
    if (cell.item == nullptr || cell.item->state == GameItem::DeathScheduled) {
        return nullptr;
    }
    return cell.item;
}

void IScene::removeAndCountItem(int row, int column) {
    if (markCounted(row, column) != nullptr) {
        burstItem(row, column);
    }
}

// Needs a cell inside the grid that holds an item and checks neither; removeAndCountItem calls it
// only after markCounted has returned an item.
void IScene::burstItem(int row, int column) {
    place(row, column).item->scheduleDeath();
    auto* emitter = new ParticleEmitter(columnX[column], rowY[row]);
    emitter->setDuration(80);
    emitter->setCount(40);
    emitter->setEmitRadius(30, 30);
    // A world can be built without particles; nothing would then own the emitter, so it is deleted
    // here.
    if (partControl != nullptr) {
        partControl->addEmitter(emitter);
    } else {
        delete emitter;
    }
}

// Adds a point and shows it, without the particle burst of removeAndCountItem.
void IScene::removeAndCountItemOnly(int row, int column) {
    GameItem* item = markCounted(row, column);
    if (item == nullptr) {
        return;
    }
    score = saturatingAdd(score, 1);
    createScorePopup(columnX[column], rowY[row], 1, false);
    // The item stays in its cell for now. Another call finds the mark or, once that is cleared,
    // the scheduled state, and adds no second point.
    item->scheduleDeath();
}
