// The rules every level's layout keeps, the pack's and the generated ones alike: the grid fits the
// screen clear of the heads-up display, the ring around it holds no field cell, falling items can
// refill every field cell and carry a faller from any of them to the bottom row, and the field
// leaves room for chains. They read the cell flags of a SceneLevel (FieldCell 0x1, SpawnCell 0x40;
// row 1 always spawns in the game).
#pragma once

#include <string>
#include <vector>

#include "game/board/scene_file.h"

namespace levels {

// At 1024 x 768 the tool bar covers column 14 and the text-hint line the rows below 11.
constexpr int kMaxLayoutRows = 12;
constexpr int kMaxLayoutColumns = 14;
constexpr int kMinFieldCells = 40;
constexpr int kMinRegionCells = 12;
// A part of the field smaller than this, cut off at the bottom, seldom holds a chain.
constexpr int kSealedPocketCells = 7;

bool isFieldCell(const SceneLevel& level, int row, int column);
bool isSpawnCell(const SceneLevel& level, int row, int column);

// Field cells on the outer ring of the grid.
int ringFieldCells(const SceneLevel& level);
// Field cells no item can ever fall into: items enter at spawn cells and fall straight down or
// diagonally by one column per row, so a cell is refilled when it spawns or a refilled field cell
// lies above it, above-left or above-right.
int unreachableCells(const SceneLevel& level);
// Field cells from which a faller can never come down to the bottom row (rows - 2), where the
// game collects it: it falls like any item, and never into a spawn cell, which refills first.
int trappingCells(const SceneLevel& level);
// Sizes of the field's regions, cells joined as chains join them (the 8 surrounding cells), in
// the order of their first cell row by row.
std::vector<int> regionSizes(const SceneLevel& level);
// Spawn cells below the first inner row: the parts a ledge hides from the top.
int spawnCellsBelowFirstRow(const SceneLevel& level);
// The fewest field cells on any row between the first and the last field row: two or fewer is a
// narrow neck that every refill must squeeze through.
int narrowestRow(const SceneLevel& level);

// The smallest part of the field holding bottom-row cells that two field cells above the bottom
// row (as many as the game lets fallers live at once), taken out, cut off from the rest; 0 when
// no such part is smaller than kSealedPocketCells. Fallers resting on
// those cells wait for the part beneath them to empty, and a part too small to hold a chain never
// does: the level would hang with its faller target unfilled.
int smallestSealedPocket(const SceneLevel& level);

// The first rule the level breaks, in words; empty when it keeps them all.
std::string layoutProblem(const SceneLevel& level);

}  // namespace levels
