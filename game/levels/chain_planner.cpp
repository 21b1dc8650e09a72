// The chain search: a depth-first walk over linkable neighbours from every start cell, bounded per
// start, valuing every path of three or more cells on the way.
#include "game/levels/chain_planner.h"

#include <algorithm>

#include "game/rules/chain_rules.h"

namespace autoplay {

namespace {

// Steps of the walk from one start cell; enough to exhaust the clusters of a six-colour board,
// a bound for the rare ones that jokers join into a large region.
constexpr int kStepsPerStart = 4000;
// A faller brought part of the way down is worth this share of its points per row it drops.
constexpr double kFallerProgressShare = 0.4;
// A cell next to one that holds a faller up is worth this much: emptying it brings new items
// around the faller, which may make the chain that frees it.
constexpr double kNearFallerWorth = 0.05;
// Between chains of equal worth the longer one renews more of the board.
constexpr double kLengthTieBreak = 0.01;

// An idle item that may join a chain.
bool linkable(int code) {
    return code >= 0 && rules::linkableKind(code);
}

// Each neighbour of last (diagonals too) that a chain of kind may go on to: a linkable cell not
// used yet whose item joins the kind; visit gets the cell and the chain's kind from there. last is
// a copy: visit grows the path it came from.
template <class Visit>
void forEachNextCell(const Board& board, const std::vector<char>& used, Cell last, int kind,
                     Visit visit) {
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            const Cell next{last.row + dr, last.column + dc};
            const int code = board.at(next.row, next.column);
            if ((dr == 0 && dc == 0) || !linkable(code) ||
                used[static_cast<size_t>(next.row * board.columns + next.column)]) {
                continue;
            }
            const int joined = rules::joinedKind(kind, code);
            if (joined != rules::kNoJoin) {
                visit(next, joined);
            }
        }
    }
}

// A faller and how a chain can bring it down. The game moves an item into an emptied cell
// from straight above, else from above-left, else from above-right when the cell beside the
// emptied one holds nothing to fall, and spawn cells refill before anything falls into them.
struct Faller {
    Cell at;
    // The field cells straight under it down to the first hole or spawn cell, and whether that
    // run ends on the bottom row, where the game collects it.
    std::vector<Cell> below;
    bool reachesBottom = false;
    // Slides one row down diagonally: each needs every cell of its set emptied at once.
    std::vector<std::vector<Cell>> slides;
};

class Search {
  public:
    Search(const Board& board, const std::vector<TargetNeed>& needs)
        : board_(board),
          needs_(needs),
          used_(board.codes.size(), 0),
          nearFaller_(board.codes.size(), 0) {
        findFallers();
        markNearFallers();
    }

    std::vector<Cell> run() {
        for (int r = 0; r < board_.rows; ++r) {
            for (int c = 0; c < board_.columns; ++c) {
                if (!linkable(board_.at(r, c))) {
                    continue;
                }
                steps_ = kStepsPerStart;
                enter({r, c});
                walk(board_.at(r, c));
                leave();
            }
        }
        return best_;
    }

  private:
    bool isOpenField(int row, int column) const {
        const int code = board_.at(row, column);
        return code != kOutside && !board_.spawns(row, column);
    }

    void findFallers() {
        const auto fallerTarget = std::find_if(
            needs_.begin(), needs_.end(),
            [](const TargetNeed& need) { return rules::takes(need, 1, rules::kFaller); });
        if (fallerTarget == needs_.end()) {
            return;
        }
        fallerPoints_ = std::min(rules::kFallerPoints, fallerTarget->missing);
        const int bottom = board_.rows - 2;
        for (int r = 1; r < bottom; ++r) {
            for (int c = 0; c < board_.columns; ++c) {
                if (board_.at(r, c) == kFaller) {
                    fallers_.push_back(describeFaller({r, c}, bottom));
                }
            }
        }
    }

    void markNearFallers() {
        for (const Faller& faller : fallers_) {
            std::vector<Cell> holding = faller.below;
            for (const std::vector<Cell>& slide : faller.slides) {
                holding.insert(holding.end(), slide.begin(), slide.end());
            }
            for (const Cell& cell : holding) {
                for (int dr = -1; dr <= 1; ++dr) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        if (board_.at(cell.row + dr, cell.column + dc) != kOutside) {
                            nearFaller_[index({cell.row + dr, cell.column + dc})] = 1;
                        }
                    }
                }
            }
        }
    }

    Faller describeFaller(const Cell& at, int bottom) const {
        Faller faller;
        faller.at = at;
        int r = at.row + 1;
        for (; r <= bottom && isOpenField(r, at.column); ++r) {
            faller.below.push_back({r, at.column});
        }
        faller.reachesBottom = r > bottom;
        if (!faller.below.empty()) {
            return faller;
        }
        // Nothing to fall into straight below: a slide needs the cell below it emptied together
        // with the cells beside it that would fall there first.
        const int down = at.row + 1;
        if (isOpenField(down, at.column + 1)) {
            std::vector<Cell> slide{{down, at.column + 1}};
            addIfField(&slide, {at.row, at.column + 1});
            faller.slides.push_back(slide);
        }
        if (isOpenField(down, at.column - 1)) {
            std::vector<Cell> slide{{down, at.column - 1}};
            addIfField(&slide, {at.row, at.column - 1});
            addIfField(&slide, {at.row, at.column - 2});
            faller.slides.push_back(slide);
        }
        return faller;
    }

    void addIfField(std::vector<Cell>* cells, const Cell& cell) const {
        if (board_.at(cell.row, cell.column) != kOutside) {
            cells->push_back(cell);
        }
    }

    size_t index(const Cell& cell) const {
        return static_cast<size_t>(cell.row * board_.columns + cell.column);
    }

    void enter(const Cell& cell) {
        used_[index(cell)] = 1;
        nearFallerCells_ += nearFaller_[index(cell)];
        path_.push_back(cell);
    }

    void leave() {
        const Cell cell = path_.back();
        path_.pop_back();
        used_[index(cell)] = 0;
        nearFallerCells_ -= nearFaller_[index(cell)];
    }

    double chainWorth(int kind) const {
        const int length = static_cast<int>(path_.size());
        for (const TargetNeed& need : needs_) {
            if (rules::takes(need, length, kind)) {
                return std::min(rules::chainPoints(length), need.missing);
            }
        }
        return 0.0;
    }

    // Emptied by the chain, or holding nothing that could fall.
    bool emptied(const Cell& cell) const {
        const int code = board_.at(cell.row, cell.column);
        return code == kEmpty || code == kBusy || used_[index(cell)];
    }

    double fallerWorth() const {
        double worth = 0.0;
        for (const Faller& faller : fallers_) {
            int cleared = 0;
            int items = 0;
            for (const Cell& cell : faller.below) {
                cleared += used_[index(cell)];
                items += board_.at(cell.row, cell.column) == kEmpty ? 0 : 1;
            }
            if (cleared > 0 && faller.reachesBottom && cleared >= items) {
                worth += fallerPoints_;
            } else if (cleared > 0) {
                worth += fallerPoints_ * kFallerProgressShare * cleared / (items + 1);
            }
            for (const std::vector<Cell>& slide : faller.slides) {
                if (std::all_of(slide.begin(), slide.end(),
                                [this](const Cell& cell) { return emptied(cell); })) {
                    worth += fallerPoints_ * kFallerProgressShare;
                    break;
                }
            }
        }
        return worth;
    }

    void walk(int kind) {
        if (--steps_ < 0) {
            return;
        }
        if (static_cast<int>(path_.size()) >= rules::kMinChain) {
            const double worth = chainWorth(kind) + fallerWorth() +
                                 kNearFallerWorth * nearFallerCells_ +
                                 kLengthTieBreak * static_cast<double>(path_.size());
            if (worth > bestWorth_) {
                bestWorth_ = worth;
                best_ = path_;
            }
        }
        forEachNextCell(board_, used_, path_.back(), kind, [this](const Cell& next, int joined) {
            enter(next);
            walk(joined);
            leave();
        });
    }

    const Board& board_;
    const std::vector<TargetNeed>& needs_;
    std::vector<char> used_;
    std::vector<Faller> fallers_;
    std::vector<char> nearFaller_;  // cells next to those that hold a faller up
    int nearFallerCells_ = 0;       // of the path
    int fallerPoints_ = 0;
    std::vector<Cell> path_;
    std::vector<Cell> best_;
    double bestWorth_ = 0.0;
    int steps_ = 0;
};

// Draws one chain of a set length evenly from those of the board whose kind passes a test, by
// reservoir sampling over the depth-first walk.
class LengthSampler {
  public:
    LengthSampler(const Board& board, ChainRandom* random)
        : board_(board), random_(random), used_(board.codes.size(), 0) {}

    template <typename KindTest>
    std::vector<Cell> draw(int length, const KindTest& wanted) {
        length_ = length;
        seen_ = 0;
        chosen_.clear();
        for (int r = 0; r < board_.rows; ++r) {
            for (int c = 0; c < board_.columns; ++c) {
                if (!linkable(board_.at(r, c))) {
                    continue;
                }
                steps_ = kStepsPerStart;
                enter({r, c});
                walk(board_.at(r, c), wanted);
                leave();
            }
        }
        return chosen_;
    }

  private:
    size_t index(const Cell& cell) const {
        return static_cast<size_t>(cell.row * board_.columns + cell.column);
    }
    void enter(const Cell& cell) {
        used_[index(cell)] = 1;
        path_.push_back(cell);
    }
    void leave() {
        used_[index(path_.back())] = 0;
        path_.pop_back();
    }

    template <typename KindTest>
    void walk(int kind, const KindTest& wanted) {
        if (--steps_ < 0) {
            return;
        }
        if (static_cast<int>(path_.size()) == length_) {
            if (wanted(kind) && random_->below(++seen_) == 0) {
                chosen_ = path_;
            }
            return;
        }
        forEachNextCell(board_, used_, path_.back(), kind,
                        [this, &wanted](const Cell& next, int joined) {
                            enter(next);
                            walk(joined, wanted);
                            leave();
                        });
    }

    const Board& board_;
    ChainRandom* random_;
    std::vector<char> used_;
    std::vector<Cell> path_;
    std::vector<Cell> chosen_;
    int length_ = 0;
    std::uint32_t seen_ = 0;  // wanted chains met so far
    int steps_ = 0;
};

// The shortest chain some target takes; 0 when only fallers are wanted.
int shortestTaken(const std::vector<TargetNeed>& needs) {
    int shortest = 0;
    for (const TargetNeed& need : needs) {
        if (need.kind == TargetNeed::Fallers) {
            continue;
        }
        const int length = need.kind == TargetNeed::MinLength
                               ? std::max(rules::kMinChain, need.minLength)
                               : rules::kMinChain;
        shortest = shortest == 0 ? length : std::min(shortest, length);
    }
    return shortest;
}

// The Mersenne twister's raw values as the beginner's draws.
class TwisterDraws : public ChainRandom {
  public:
    explicit TwisterDraws(std::mt19937* twister) : twister_(twister) {}
    std::uint32_t next32() override { return static_cast<std::uint32_t>((*twister_)()); }

  private:
    std::mt19937* twister_;
};

}  // namespace

std::uint32_t ChainRandom::below(std::uint32_t n) {
    // 2^32 mod n, computed without 64-bit arithmetic: the values under it are the partial run.
    const std::uint32_t partial = (0u - n) % n;
    for (;;) {
        const std::uint32_t value = next32();
        if (value >= partial) {
            return value % n;
        }
    }
}

std::vector<Cell> pickBeginnerChain(const Board& board, const std::vector<TargetNeed>& needs,
                                    std::mt19937* random) {
    TwisterDraws draws(random);
    return pickBeginnerChain(board, needs, &draws);
}

std::vector<Cell> pickBeginnerChain(const Board& board, const std::vector<TargetNeed>& needs,
                                    ChainRandom* random) {
    const int shortest = shortestTaken(needs);
    const auto anyKind = [](int) { return true; };
    const auto taken = [&needs](int length) {
        return [&needs, length](int kind) {
            return std::any_of(needs.begin(), needs.end(), [length, kind](const TargetNeed& need) {
                return rules::takes(need, length, kind);
            });
        };
    };
    const int drawn = kBeginnerShortest +
                      static_cast<int>(random->below(kBeginnerLongest - kBeginnerShortest + 1));
    const int longest = std::max(kBeginnerLongest, shortest);
    std::vector<int> lengths{std::max(drawn, shortest)};
    for (int length = std::max(kBeginnerShortest, shortest); length <= longest; ++length) {
        if (length != lengths.front()) {
            lengths.push_back(length);
        }
    }
    // The other lengths in an even random order (Fisher-Yates over all but the first).
    for (size_t i = lengths.size() - 1; i > 1; --i) {
        const size_t j = 1 + random->below(static_cast<std::uint32_t>(i));
        std::swap(lengths[i], lengths[j]);
    }
    LengthSampler sampler(board, random);
    if (shortest > 0) {
        for (int length : lengths) {
            std::vector<Cell> chain = sampler.draw(length, taken(length));
            if (!chain.empty()) {
                return chain;
            }
        }
    }
    // Nothing a target takes: any chain renews the board (and may bring fallers down).
    const int choices = kBeginnerLongest - kBeginnerShortest + 1;
    for (int i = 0; i < choices; ++i) {
        const int length = kBeginnerShortest + (drawn - kBeginnerShortest + i) % choices;
        std::vector<Cell> chain = sampler.draw(length, anyKind);
        if (!chain.empty()) {
            return chain;
        }
    }
    return {};
}

bool Board::spawns(int row, int column) const {
    return row >= 0 && column >= 0 && row < rows && column < columns && !spawn.empty() &&
           spawn[static_cast<size_t>(row * columns + column)];
}

int Board::at(int row, int column) const {
    if (row < 0 || column < 0 || row >= rows || column >= columns) {
        return kOutside;
    }
    return codes[static_cast<size_t>(row * columns + column)];
}

std::vector<Cell> planChain(const Board& board, const std::vector<TargetNeed>& needs) {
    return Search(board, needs).run();
}

}  // namespace autoplay
