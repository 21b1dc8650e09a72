// Board items: construction counting, the fall and fade-in animation steps, and drawing.
#include "game/board/game_item.h"

#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/toolkit/painter.h"

// An item is a small state machine: born and fall start a five-step animation, and advance counts
// it down and returns the item to Idle. Death is only a mark here; the board deletes the item. The
// offsets shift the drawing alone, since the board has already put a falling item in its new cell.
// The count per kind is shared by all items and follows their construction and destruction.
std::map<int, int> GameItem::itemsCount;

namespace {
constexpr int kAnimationSteps = 5;
// Pixels per remaining step that a falling item is drawn back along its direction.
constexpr int kFallStep = -11;
}  // namespace

GameItem::GameItem(unsigned char kind) : kind(kind) {
    ++itemsCount[kind];
}

GameItem::~GameItem() {
    auto entry = itemsCount.find(kind);
    // The map can be cleared while items are alive; their later destruction must not push a count
    // below zero.
    if (entry != itemsCount.end() && entry->second > 0) {
        --entry->second;
    }
}

void GameItem::idle() {
    state = Idle;
    offsetX = offsetY = 0;
    directionX = directionY = 0;
    opacity = 1.0;
}

void GameItem::scheduleDeath() {
    state = DeathScheduled;
}

void GameItem::born() {
    state = Born;
    opacity = 0.0;
    counter = kAnimationSteps;
}

void GameItem::fall(int dx, int dy) {
    state = Falling;
    opacity = 1.0;
    offsetX = offsetY = 0;
    directionX = dx;
    directionY = dy;
    counter = kAnimationSteps;
}

void GameItem::advance() {
    if (state == Falling) {
        if (--counter == 0) {
            idle();
            return;
        }
        // Before scaling, a fall straight down is drawn at -44, -33, -22 and -11 pixels from its
        // new cell, and then idle sets 0.
        offsetX = counter * scaler->X(kFallStep) * directionX;
        offsetY = counter * scaler->Y(kFallStep) * directionY;
    } else if (state == Born) {
        opacity += 0.2;
        if (--counter == 0) {
            // Sets the opacity to exactly 1.0, whatever rounding the five additions of 0.2 left.
            idle();
        }
    }
}

const QPixmap& GameItem::itemPixmap(int kind) {
    static const QPixmap none;
    if (gameStock == nullptr) {
        return none;
    }
    if (kind == Faller) {
        return gameStock->fallerItem;
    }
    if (kind == Joker) {
        return gameStock->jokerItem;
    }
    if (kind < 0 || static_cast<size_t>(kind) >= gameStock->items.size()) {
        return none;
    }
    return gameStock->items[kind];
}

void GameItem::draw(QPainter& painter, int x, int y) {
    painter.setOpacity(opacity);
    painter.drawPixmap(x + offsetX, y + offsetY, itemPixmap(kind));
}

void GameItem::clearItemsCountMap() {
    itemsCount.clear();
}
