// The field is cut feature by feature: each island, neck, ledge or hole is tried at a drawn place
// and undone when the layout rules no longer hold, a few places per feature, so a crowded field
// simply takes fewer of them.
#include "game/levels/level_generator.h"

#include <algorithm>
#include <sstream>

#include "game/levels/layout_rules.h"
#include "game/levels/level_random.h"
#include "game/rules/cycle_rules.h"
#include "game/rules/rule_numbers.h"

namespace levels {

namespace {

constexpr int kOutsideCode = 0;
constexpr int kFieldCode = 1;
constexpr int kSpawnCode = 65;
constexpr int kLevelMinutes = 10;
// Places tried for one ledge or hole before it is left out.
constexpr int kPlacesPerFeature = 48;
// Field columns left open beside an island.
constexpr int kOpenBesideIsland = 5;
constexpr int kShortestLedge = 2;
constexpr int kLongestLedge = 4;

// The grid being cut, as codes and as the flags the layout rules read.
class Layout {
  public:
    Layout(int rows, int columns) : codes_(static_cast<size_t>(rows * columns), kOutsideCode) {
        level_.rows = rows;
        level_.columns = columns;
        level_.flags.assign(codes_.size(), 0);
        for (int r = 1; r < rows - 1; ++r) {
            for (int c = 1; c < columns - 1; ++c) {
                set(r, c, kFieldCode);
            }
        }
    }

    int code(int row, int column) const { return codes_[index(row, column)]; }
    void set(int row, int column, int code) {
        codes_[index(row, column)] = code;
        level_.flags[index(row, column)] = static_cast<unsigned int>(code) & ~0x1eu;
    }
    // The pack's rules, and no small part at the bottom that the two fallers the game lets live
    // at once could seal off.
    static_assert(rules::kMaxLiveFallers == 2, "the sealed pockets are those of two fallers");
    bool keepsRules() const {
        return layoutProblem(level_).empty() && smallestSealedPocket(level_) == 0;
    }
    int rows() const { return level_.rows; }
    int columns() const { return level_.columns; }
    const std::vector<int>& codes() const { return codes_; }

    // Sets the cells to the codes, or leaves the grid as it was when the rules break or a cell is
    // not a plain field cell; true when set.
    struct Change {
        int row, column, code;
    };
    bool tryChanges(const std::vector<Change>& changes) {
        for (const Change& change : changes) {
            if (change.row < 2 || change.row > rows() - 2 || change.column < 1 ||
                change.column > columns() - 2 || code(change.row, change.column) != kFieldCode) {
                return false;
            }
        }
        for (const Change& change : changes) {
            set(change.row, change.column, change.code);
        }
        if (keepsRules()) {
            return true;
        }
        for (const Change& change : changes) {
            set(change.row, change.column, kFieldCode);
        }
        return false;
    }

  private:
    size_t index(int row, int column) const {
        return static_cast<size_t>(row * level_.columns + column);
    }

    std::vector<int> codes_;
    SceneLevel level_;
};

// An overhang: a run of outside cells with spawn cells under it, hanging from anywhere in the
// field's width (a wall too).
bool tryLedge(Layout& layout, LevelRandom& random) {
    const int longest = std::min(kLongestLedge, layout.columns() - 4);
    if (longest < kShortestLedge || layout.rows() < 7) {
        return false;
    }
    const int width = random.between(kShortestLedge, longest);
    const int row = random.between(3, layout.rows() - 4);
    const int column = random.between(1, layout.columns() - 1 - width);
    std::vector<Layout::Change> changes;
    for (int c = column; c < column + width; ++c) {
        changes.push_back({row, c, kOutsideCode});
        changes.push_back({row + 1, c, kSpawnCode});
    }
    return layout.tryChanges(changes);
}

// A block of one to four outside cells (1 x 1, 1 x 2, 2 x 1 or 2 x 2) below the first row.
bool tryHole(Layout& layout, LevelRandom& random) {
    const int height = random.between(1, 2);
    const int width = random.between(1, 2);
    const int row = random.between(2, layout.rows() - 1 - height);
    const int column = random.between(1, layout.columns() - 1 - width);
    std::vector<Layout::Change> changes;
    for (int r = row; r < row + height; ++r) {
        for (int c = column; c < column + width; ++c) {
            changes.push_back({r, c, kOutsideCode});
        }
    }
    return layout.tryChanges(changes);
}

// An hourglass: the field narrows by one cell a side per row down to a neck two or three cells
// wide and widens again below it, the slope the falling items themselves take.
bool tryNeck(Layout& layout, LevelRandom& random) {
    const int neckRow = random.between(3, layout.rows() - 3);
    const int width = random.between(2, 3);
    const int left = random.between(1, layout.columns() - 1 - width);
    std::vector<Layout::Change> changes;
    for (int r = 2; r < layout.rows() - 1; ++r) {
        const int spread = r < neckRow ? neckRow - r : r - neckRow;
        for (int c = 1; c < layout.columns() - 1; ++c) {
            if (c < left - spread || c >= left + width + spread) {
                changes.push_back({r, c, kOutsideCode});
            }
        }
    }
    return !changes.empty() && layout.tryChanges(changes);
}

// An island on the bottom row against one side of the field: a walled room three or four rows
// deep and four to six cells wide whose top row spawns, under a roof that slopes down to the open
// side a cell a row, so that items above slide off it into the field. The open side keeps at
// least kOpenBesideIsland columns: over the bottom of a narrower strip beside a wall, two fallers
// side by side leave too few cells for the chains that would bring them down.
bool tryIsland(Layout& layout, LevelRandom& random) {
    const int inner = layout.columns() - 2;
    const int widest = std::min(6, inner - 1 - kOpenBesideIsland);
    if (widest < 4) {
        return false;
    }
    const int width = random.between(4, widest);
    const int depth = random.between(3, 4);
    const bool onLeft = random.between(0, 1) == 0;
    const int bottom = layout.rows() - 2;
    const int wallRow = bottom - depth;
    // The roof climbs a row for each cell of the room.
    if (wallRow - width < 2) {
        return false;
    }
    const int left = onLeft ? 1 : inner - width + 1;
    const int right = left + width - 1;
    const int wall = onLeft ? right + 1 : left - 1;
    std::vector<Layout::Change> changes;
    for (int r = wallRow + 1; r <= bottom; ++r) {
        changes.push_back({r, wall, kOutsideCode});
    }
    for (int c = left; c <= right; ++c) {
        changes.push_back({wallRow + 1, c, kSpawnCode});
    }
    for (int k = 0; k <= width; ++k) {
        const int from = onLeft ? 1 : wall + k;
        const int to = onLeft ? wall - k : inner;
        for (int c = from; c <= to; ++c) {
            changes.push_back({wallRow - k, c, kOutsideCode});
        }
    }
    return layout.tryChanges(changes);
}

template <class Place>
void placeFeatures(int count, Layout& layout, LevelRandom& random, Place place) {
    for (int i = 0; i < count; ++i) {
        int attempt = 0;
        while (attempt < kPlacesPerFeature && !place(layout, random)) {
            ++attempt;
        }
    }
}

// Faller targets first, then colour, then length, then any chain: a scored chain goes to the first
// target that takes it, so the choosy ones are offered it before those that take anything.
std::vector<rules::TargetRule> drawTargets(const Difficulty& difficulty, LevelRandom& random) {
    std::vector<rules::TargetRule> targets;
    const TargetMix& mix = difficulty.targets;
    for (int i = 0; i < mix.fallers; ++i) {
        rules::TargetRule rule;
        rule.kind = rules::TargetRule::Fallers;
        targets.push_back(rule);
    }
    for (int i = 0; i < mix.colour; ++i) {
        rules::TargetRule rule;
        rule.kind = rules::TargetRule::Colour;
        rule.colour = random.between(0, difficulty.kinds - 1);
        targets.push_back(rule);
    }
    for (int i = 0; i < mix.length; ++i) {
        rules::TargetRule rule;
        rule.kind = rules::TargetRule::MinLength;
        rule.minLength = random.between(kShortestLengthTarget, difficulty.longestLength);
        targets.push_back(rule);
    }
    while (static_cast<int>(targets.size()) < kTargetsPerLevel) {
        targets.push_back(rules::TargetRule());
    }
    return targets;
}

}  // namespace

Difficulty clamped(const Difficulty& difficulty) {
    Difficulty out = difficulty;
    out.fieldRows = std::clamp(out.fieldRows, kFewestFieldRows, kMostFieldRows);
    // A shallow field is made wide enough to hold the cells the layout rules ask.
    const int fewestColumns =
        std::max(kFewestFieldColumns, (kMinFieldCells + out.fieldRows - 1) / out.fieldRows);
    out.fieldColumns = std::clamp(out.fieldColumns, fewestColumns, kMostFieldColumns);
    out.holes = std::max(0, out.holes);
    out.ledges = std::max(0, out.ledges);
    out.necks = std::clamp(out.necks, 0, 1);
    out.islands = std::max(0, out.islands);
    out.kinds = std::clamp(out.kinds, rules::kFewestKinds, rules::kItemKinds);
    out.longestLength = std::clamp(out.longestLength, kShortestLengthTarget, kLongestLengthTarget);
    TargetMix& mix = out.targets;
    mix.fallers = std::clamp(mix.fallers, 0, kTargetsPerLevel);
    mix.colour = std::clamp(mix.colour, 0, kTargetsPerLevel - mix.fallers);
    mix.length = std::clamp(mix.length, 0, kTargetsPerLevel - mix.fallers - mix.colour);
    return out;
}

std::string sceneTextOf(int kinds, int rows, int columns, const std::vector<int>& codes) {
    std::ostringstream text;
    text << "ZVT1\n1\n0 0\n\n"
         << kSectionMarker + 1 << "\n"
         << kinds << " " << kLevelMinutes << " " << rows << " " << columns << "\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            text << (c ? " " : "") << codes[static_cast<size_t>(r * columns + c)];
        }
        text << "\n";
    }
    text << "\n" << kEndMarker << "\n";
    return text.str();
}

std::optional<GeneratedLevel> generateLevel(std::uint64_t seed, const Difficulty& asked) {
    const Difficulty difficulty = clamped(asked);
    LevelRandom random(seed);
    Layout layout(difficulty.fieldRows + 2, difficulty.fieldColumns + 2);
    placeFeatures(difficulty.islands, layout, random, tryIsland);
    placeFeatures(difficulty.necks, layout, random, tryNeck);
    placeFeatures(difficulty.ledges, layout, random, tryLedge);
    placeFeatures(difficulty.holes, layout, random, tryHole);

    GeneratedLevel level;
    level.sceneText =
        sceneTextOf(difficulty.kinds, layout.rows(), layout.columns(), layout.codes());
    std::istringstream in(level.sceneText);
    std::string error;
    if (!readSceneHeader(in, 1, error) || !readSceneSection(in, 1, level.scene, error) ||
        !layoutProblem(level.scene).empty()) {
        return std::nullopt;
    }
    level.targets = drawTargets(difficulty, random);
    const bool fallers = difficulty.fallers || difficulty.targets.fallers > 0;
    level.generationFlags = rules::kAllowJokers | (fallers ? rules::kAllowFallers : 0);
    return level;
}

}  // namespace levels
