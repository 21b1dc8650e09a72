// The board as plain data for the rules: each cell's bits and the kind and state of its item, on
// the scene's 16 x 16 grid (row * 16 + column), without pictures or animations.
#pragma once

#include "game/core/board_size.h"

namespace rules {

// Cell flag bits, the same as the scene's.
enum CellBits : unsigned int {
    FieldCell = 0x1,
    FirstInnerRow = 0x20,
    SpawnCell = 0x40,
    CountedMark = 0x8000,  // already counted in this cycle
};

// What the cell's item is doing; an item can leave its cell or join a chain only when idle.
enum class ItemState : unsigned char { None, Idle, Dying, Busy };

struct Cell {
    int row = 0;
    int column = 0;
    bool operator==(const Cell& other) const { return row == other.row && column == other.column; }
    bool operator!=(const Cell& other) const { return !(*this == other); }
};

struct CellState {
    ItemState item = ItemState::None;
    int kind = 0;  // the item's kind when there is one
    unsigned int flags = 0;

    bool hasItem() const { return item != ItemState::None; }
};

constexpr int kMaxRows = kBoardRows;
constexpr int kMaxColumns = kBoardColumns;
constexpr int kMaxCells = kMaxRows * kMaxColumns;

struct Board {
    int rows = 0;  // the level's field, border ring included
    int columns = 0;
    CellState cells[kMaxCells];

    static bool inGrid(const Cell& cell) {
        return cell.row >= 0 && cell.row < kMaxRows && cell.column >= 0 &&
               cell.column < kMaxColumns;
    }
    // The cell of the grid; it must lie in it.
    CellState& at(const Cell& cell) { return cells[cell.row * kMaxColumns + cell.column]; }
    const CellState& at(const Cell& cell) const {
        return cells[cell.row * kMaxColumns + cell.column];
    }
};

// A short list of cells kept in place (a board has at most kMaxCells), so that a step of the
// rules allocates nothing.
template <class T>
struct FixedList {
    T items[kMaxCells];
    int count = 0;

    void push(const T& item) { items[count++] = item; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }
    bool empty() const { return count == 0; }
};

}  // namespace rules
