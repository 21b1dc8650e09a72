// The layout rules as passes over the grid: refill top-down, faller drains bottom-up, regions by
// a flood over the eight neighbours.
#include "game/levels/layout_rules.h"

#include <algorithm>

namespace levels {

namespace {

constexpr unsigned int kFieldBit = 0x1;
constexpr unsigned int kSpawnBit = 0x40;

size_t at(const SceneLevel& level, int row, int column) {
    return static_cast<size_t>(row * level.columns + column);
}

// The cells of the grid marked in `marks` among its field cells, counted where they are not.
int fieldCellsWithout(const SceneLevel& level, const std::vector<char>& marks) {
    int count = 0;
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            count += isFieldCell(level, r, c) && !marks[at(level, r, c)] ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

bool isFieldCell(const SceneLevel& level, int row, int column) {
    return row >= 0 && column >= 0 && row < level.rows && column < level.columns &&
           (level.flags[at(level, row, column)] & kFieldBit) != 0;
}

bool isSpawnCell(const SceneLevel& level, int row, int column) {
    return isFieldCell(level, row, column) &&
           (row == 1 || (level.flags[at(level, row, column)] & kSpawnBit) != 0);
}

int ringFieldCells(const SceneLevel& level) {
    int count = 0;
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            const bool ring = r == 0 || c == 0 || r == level.rows - 1 || c == level.columns - 1;
            count += ring && isFieldCell(level, r, c) ? 1 : 0;
        }
    }
    return count;
}

int unreachableCells(const SceneLevel& level) {
    std::vector<char> reached(level.flags.size(), 0);
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            if (!isFieldCell(level, r, c)) {
                continue;
            }
            bool fed = isSpawnCell(level, r, c);
            for (int d = -1; d <= 1 && !fed; ++d) {
                fed = isFieldCell(level, r - 1, c + d) && reached[at(level, r - 1, c + d)];
            }
            reached[at(level, r, c)] = fed ? 1 : 0;
        }
    }
    return fieldCellsWithout(level, reached);
}

int trappingCells(const SceneLevel& level) {
    std::vector<char> drains(level.flags.size(), 0);
    const int bottom = level.rows - 2;
    for (int r = bottom; r >= 0; --r) {
        for (int c = 0; c < level.columns; ++c) {
            if (!isFieldCell(level, r, c)) {
                continue;
            }
            bool drain = r == bottom;
            for (int d = -1; d <= 1 && !drain; ++d) {
                drain = isFieldCell(level, r + 1, c + d) && drains[at(level, r + 1, c + d)] &&
                        !isSpawnCell(level, r + 1, c + d);
            }
            drains[at(level, r, c)] = drain ? 1 : 0;
        }
    }
    return fieldCellsWithout(level, drains);
}

std::vector<int> regionSizes(const SceneLevel& level) {
    std::vector<char> seen(level.flags.size(), 0);
    std::vector<int> sizes;
    std::vector<int> open;
    for (int start = 0; start < level.rows * level.columns; ++start) {
        if (seen[static_cast<size_t>(start)] ||
            !isFieldCell(level, start / level.columns, start % level.columns)) {
            continue;
        }
        open.assign(1, start);
        seen[static_cast<size_t>(start)] = 1;
        int size = 0;
        while (!open.empty()) {
            const int cell = open.back();
            open.pop_back();
            ++size;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    const int r = cell / level.columns + dr;
                    const int c = cell % level.columns + dc;
                    if (isFieldCell(level, r, c) && !seen[at(level, r, c)]) {
                        seen[at(level, r, c)] = 1;
                        open.push_back(r * level.columns + c);
                    }
                }
            }
        }
        sizes.push_back(size);
    }
    return sizes;
}

int spawnCellsBelowFirstRow(const SceneLevel& level) {
    int count = 0;
    for (int r = 2; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            count += isSpawnCell(level, r, c) ? 1 : 0;
        }
    }
    return count;
}

int narrowestRow(const SceneLevel& level) {
    int first = -1;
    int last = -1;
    std::vector<int> widths(static_cast<size_t>(level.rows), 0);
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            widths[static_cast<size_t>(r)] += isFieldCell(level, r, c) ? 1 : 0;
        }
        if (widths[static_cast<size_t>(r)] > 0) {
            first = first < 0 ? r : first;
            last = r;
        }
    }
    int narrowest = first < 0 ? 0 : widths[static_cast<size_t>(first)];
    for (int r = first + 1; r <= last; ++r) {
        narrowest = std::min(narrowest, widths[static_cast<size_t>(r)]);
    }
    return narrowest;
}

std::string layoutProblem(const SceneLevel& level) {
    if (level.rows < kMinSceneSize || level.columns < kMinSceneSize ||
        level.rows > kMaxLayoutRows || level.columns > kMaxLayoutColumns) {
        return "the grid is " + std::to_string(level.rows) + " x " + std::to_string(level.columns) +
               "; it must lie within 3..12 x 3..14";
    }
    if (level.flags.size() != static_cast<size_t>(level.rows * level.columns)) {
        return "the grid's cells do not match its size";
    }
    if (const int ring = ringFieldCells(level)) {
        return std::to_string(ring) + " field cells in the border ring";
    }
    if (const int dead = unreachableCells(level)) {
        return std::to_string(dead) + " field cells falling items can never reach";
    }
    if (const int traps = trappingCells(level)) {
        return std::to_string(traps) + " field cells a faller can never leave for the bottom row";
    }
    int total = 0;
    for (int size : regionSizes(level)) {
        if (size < kMinRegionCells) {
            return "a region of " + std::to_string(size) + " cells, fewer than " +
                   std::to_string(kMinRegionCells);
        }
        total += size;
    }
    if (total < kMinFieldCells) {
        return std::to_string(total) + " field cells, fewer than " + std::to_string(kMinFieldCells);
    }
    return std::string();
}

}  // namespace levels
