// The board's items and cells: GameItem (one per occupied cell, with its small fall and fade-in
// animations) and PlaceInfo (a cell: its item and its flag bits).
#pragma once

#include <map>

#include "game/rules/board_state.h"
#include "game/rules/rule_numbers.h"

class QPainter;
class QPixmap;

class GameItem {
  public:
    enum Kind : unsigned char { Joker = rules::kJoker, Faller = rules::kFaller };
    enum State { Idle = 0, DeathScheduled = 1, Falling = 3, Born = 4 };

    // Counts the new item in itemsCount.
    explicit GameItem(unsigned char kind);
    GameItem(const GameItem&) = delete;
    GameItem& operator=(const GameItem&) = delete;
    // Uncounts the item, never taking an entry below 0.
    virtual ~GameItem();

    // State 0, offsets and directions 0, opacity 1.0.
    void idle();
    // State 1: the cycle's removal step deletes the item.
    void scheduleDeath();
    // State 4: fades in over five cycles.
    void born();
    // State 3: drawn sliding in from the cell it left, along (dx, dy), over five cycles.
    void fall(int dx, int dy);
    // One animation step; called once per game cycle.
    void advance();
    // Sets the painter's opacity to the item's and draws its picture at (x, y) plus the offset.
    void draw(QPainter& painter, int x, int y);

    // The kind's picture from the image stock.
    static const QPixmap& itemPixmap(int kind);
    static void clearItemsCountMap();

    unsigned char kind;
    int state = Idle;
    int counter = 0;
    int offsetX = 0;
    int offsetY = 0;
    int directionX = 0;
    int directionY = 0;
    double opacity = 1.0;

    // Live items per kind.
    static std::map<int, int> itemsCount;
};

// Cell flag bits: the rules' own.
enum PlaceFlags : unsigned int {
    FieldCell = rules::FieldCell,
    FirstInnerRow = rules::FirstInnerRow,
    SpawnCell = rules::SpawnCell,
    CountedMark = rules::CountedMark,
};

struct PlaceInfo {
    GameItem* item = nullptr;  // owned
    unsigned int flags = 0;
};
