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

namespace {

// Finds the parts of the field that two cells above the bottom row cut off. Each such cell in turn
// is taken out (the first faller); one depth-first walk of what is left then finds every cell
// whose loss splits it further (the second faller) and the size and bottom-row cells of each part
// it splits off, so that all pairs cost one walk per first cell.
class PocketSearch {
  public:
    explicit PocketSearch(const SceneLevel& level)
        : level_(level),
          cells_(level.flags.size()),
          bottomRow_(level.rows - 2),
          order_(cells_, 0),
          low_(cells_, 0),
          size_(cells_, 0),
          bottom_(cells_, 0) {}

    int smallest() {
        for (size_t out = 0; out < cells_; ++out) {
            if (isField(out) && canHoldFaller(out)) {
                removed_ = out;
                walkAll();
            }
        }
        return smallest_;
    }

  private:
    // What two fallers cut off: a part with bottom-row cells, every cell of it apart from the
    // parts cut off by the first cell's loss (whatever its size), too small for a chain.
    struct Rest {
        int size;
        int bottom;
    };

    int row(size_t cell) const { return static_cast<int>(cell) / level_.columns; }
    int column(size_t cell) const { return static_cast<int>(cell) % level_.columns; }
    bool isField(size_t cell) const { return isFieldCell(level_, row(cell), column(cell)); }
    // A faller on the bottom row is collected at once.
    bool canHoldFaller(size_t cell) const { return row(cell) < bottomRow_; }

    void note(int size, int bottomCells) {
        if (bottomCells > 0 && size < kSealedPocketCells && (smallest_ == 0 || size < smallest_)) {
            smallest_ = size;
        }
    }

    void walkAll() {
        std::fill(order_.begin(), order_.end(), 0);
        counter_ = 0;
        for (size_t start = 0; start < cells_; ++start) {
            if (start == removed_ || !isField(start) || order_[start] != 0) {
                continue;
            }
            rests_.clear();
            walk(start, true);
            // The part the first cell alone cuts off, and what each second cell leaves of it
            // besides the parts it cuts off itself.
            note(size_[start], bottom_[start]);
            for (const Rest& rest : rests_) {
                note(size_[start] - 1 - rest.size, bottom_[start] - rest.bottom);
            }
        }
    }

    template <class Visit>
    void forNeighbours(size_t cell, Visit visit) const {
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const int r = row(cell) + dr;
                const int c = column(cell) + dc;
                if ((dr != 0 || dc != 0) && isFieldCell(level_, r, c)) {
                    const size_t next = static_cast<size_t>(r * level_.columns + c);
                    if (next != removed_) {
                        visit(next);
                    }
                }
            }
        }
    }

    // Tarjan's walk for cut cells: a child whose subtree reaches back no higher than the cell is
    // cut off by the cell's loss, and so is every child of the walk's first cell.
    void walk(size_t cell, bool first) {
        order_[cell] = low_[cell] = ++counter_;
        size_[cell] = 1;
        bottom_[cell] = row(cell) == bottomRow_ ? 1 : 0;
        Rest cut{0, 0};
        forNeighbours(cell, [&](size_t next) {
            if (order_[next] != 0) {
                low_[cell] = std::min(low_[cell], order_[next]);
                return;
            }
            walk(next, false);
            size_[cell] += size_[next];
            bottom_[cell] += bottom_[next];
            low_[cell] = std::min(low_[cell], low_[next]);
            if (canHoldFaller(cell) && (first || low_[next] >= order_[cell])) {
                note(size_[next], bottom_[next]);
                cut.size += size_[next];
                cut.bottom += bottom_[next];
            }
        });
        if (canHoldFaller(cell) && !first) {
            rests_.push_back(cut);
        }
    }

    const SceneLevel& level_;
    const size_t cells_;
    const int bottomRow_;
    size_t removed_ = 0;
    int counter_ = 0;
    std::vector<int> order_;
    std::vector<int> low_;
    std::vector<int> size_;
    std::vector<int> bottom_;
    std::vector<Rest> rests_;
    int smallest_ = 0;
};

}  // namespace

int smallestSealedPocket(const SceneLevel& level) {
    return PocketSearch(level).smallest();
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
