// The rules-only play: one rules::Board and the five target states, stepped the way the game's
// cycle steps them, with the planner's snapshot kept in buffers reused from chain to chain.
#include "game/levels/level_simulation.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/levels/chain_planner.h"
#include "game/levels/level_random.h"
#include "game/rules/chain_rules.h"
#include "game/rules/level_rules.h"
#include "game/rules/rule_numbers.h"

namespace levels {

namespace {

constexpr unsigned int kFieldBit = rules::FieldCell;
// A cell takes part in at most one swap per shuffle, so a shuffle touches at most 40 cells.
constexpr int kSwapsPerShuffle = 20;
// Shuffles in a row after which the game leaves a board without a chain as it is.
constexpr int kMaxShuffles = 20;
// The beginner's choices come from a stream of their own, apart from the items'.
constexpr std::uint64_t kBeginnerStream = 0x6265676e6e6572ull;

// Plays one level once. run() fills the board and settles it, then repeats: make sure a chain
// exists, plan one on the snapshot, offer it to the targets, charge its time and settle again. The
// rules functions change board_ and targets_ in place, while the planner sees only copies of them.
// An object serves a single run, because the score, the clock and the random streams are not
// reset.
class Simulation {
  public:
    Simulation(const GeneratedLevel& level, Pace pace, std::uint64_t seed)
        : level_(level),
          pace_(pace),
          items_(seed),
          choices_(mixSeed(kBeginnerStream, seed)),
          targetCount_(std::min(static_cast<int>(level.targets.size()), kTargetsMax)) {
        // The kinds become 0..kinds-1, the same numbering the generator uses when it draws a
        // colour target.
        const int kinds = std::clamp(level.scene.kinds, rules::kFewestKinds, rules::kItemKinds);
        for (int kind = 0; kind < kinds; ++kind) {
            kinds_.push_back(kind);
        }
        for (int i = 0; i < targetCount_; ++i) {
            rules::TargetState& target = targets_[i];
            target.rule = level.targets[static_cast<size_t>(i)];
            target.needed = target.rule.kind == rules::TargetRule::Fallers
                                ? rules::kFallerTargetNeed
                                : rules::kChainTargetNeed;
            // Idle marks a target still waiting to be filled: plan() asks chains only for idle
            // targets, and filled() counts the others as done.
            target.idle = true;
        }
        snapshot_.rows = level.scene.rows;
        snapshot_.columns = level.scene.columns;
        // Sized once here; plan() only overwrites by index, so these buffers must keep the same
        // cell count as the board that fill() sets up from the same scene.
        snapshot_.codes.assign(static_cast<size_t>(level.scene.rows * level.scene.columns), 0);
        snapshot_.spawn.assign(snapshot_.codes.size(), false);
    }

    PlayResult run() {
        fill();
        settle();
        // Time is counted in tenths of a second, so the limit is too. Only chains cost time;
        // settling is free.
        const int limit = rules::kLevelSeconds * 10;
        while (!filled() && tenths_ < limit) {
            if (!findChain()) {
                tenths_ = limit;  // the game leaves the board alone: the clock runs out
                break;
            }
            const std::vector<autoplay::Cell> chain = plan();
            if (chain.empty()) {
                tenths_ = limit;
                break;
            }
            offer(chain);
            // A chain costs its time and is counted here even when offer() finds that the rules
            // did not accept it.
            ++result_.chains;
            tenths_ += pace_ == Pace::Full ? kFullTenthsPerChain : kBeginnerTenthsPerChain;
            settle();
        }
        // The last chain may carry the clock past the limit. Targets filled exactly at the limit
        // still win, those filled a tenth later do not.
        result_.won = filled() && tenths_ <= limit;
        // Whole seconds, rounded down, and never more than the level's length.
        result_.seconds = std::min(limit, tenths_) / 10;
        return result_;
    }

  private:
    // The size of the targets_ array. The constructor cuts a longer target list to it, so loops
    // over targetCount_ stay inside.
    static constexpr int kTargetsMax = 8;

    // Every field cell gets an item, row by row, as the level's set-up gives them.
    void fill() {
        board_.rows = level_.scene.rows;
        board_.columns = level_.scene.columns;
        rules::Generation generation = generationNow();
        for (int r = 0; r < board_.rows; ++r) {
            for (int c = 0; c < board_.columns; ++c) {
                rules::CellState& cell = board_.at({r, c});
                // Copied before the field test, so that cells outside the field get their flags as
                // well.
                cell.flags = level_.scene.flags[static_cast<size_t>(r * board_.columns + c)];
                if (!(cell.flags & kFieldBit)) {
                    continue;
                }
                const int kind = rules::drawItemKind(generation, items_);
                if (kind == rules::kNoItem) {
                    continue;
                }
                cell.item = rules::ItemState::Idle;
                cell.kind = kind;
                // The counts follow each placed item, so the next draw already knows the jokers
                // and fallers set before it.
                generation.liveJokers += kind == rules::kJoker ? 1 : 0;
                generation.liveFallers += kind == rules::kFaller ? 1 : 0;
            }
        }
    }

    // Counts the live jokers and fallers from the board each time instead of keeping totals, so
    // they cannot drift as items are collected or refilled. The result points at kinds_ and must
    // not outlive this object.
    rules::Generation generationNow() const {
        rules::Generation generation;
        generation.kinds = &kinds_;
        generation.flags = level_.generationFlags;
        for (int r = 0; r < board_.rows; ++r) {
            for (int c = 0; c < board_.columns; ++c) {
                const rules::CellState& cell = board_.at({r, c});
                if (cell.hasItem()) {
                    generation.liveJokers += cell.kind == rules::kJoker ? 1 : 0;
                    generation.liveFallers += cell.kind == rules::kFaller ? 1 : 0;
                }
            }
        }
        return generation;
    }

    // Dying items go, counted marks clear and moved or new items come to rest: what the game's
    // frames do between two slow steps.
    void endCycle() {
        for (int r = 0; r < board_.rows; ++r) {
            for (int c = 0; c < board_.columns; ++c) {
                rules::CellState& cell = board_.at({r, c});
                // Only the counted mark is cleared; the field and spawn flags in the same word
                // have to last the whole run.
                cell.flags &= ~static_cast<unsigned int>(rules::CountedMark);
                if (cell.item == rules::ItemState::Dying) {
                    cell.item = rules::ItemState::None;
                } else if (cell.item == rules::ItemState::Busy) {
                    cell.item = rules::ItemState::Idle;
                }
            }
        }
    }

    // Slow steps until nothing is collected, refilled or falls.
    void settle() {
        for (;;) {
            const rules::FixedList<rules::CollectedFaller> collected =
                rules::collectFallers(board_, targets_, targetCount_);
            result_.score += rules::kFallerPoints * collected.count;
            rules::Generation generation = generationNow();
            // Both results are stored before they are tested, so items fall in every step, even
            // one that also refilled. Written as one short-circuited condition, a refill would
            // skip the fall.
            const bool refilled = !rules::refill(board_, generation, items_).empty();
            const bool fell = !rules::fallStep(board_).empty();
            endCycle();
            // The board is at rest only after a whole step in which nothing happened, since one
            // fall can open room for another refill or bring a faller to be collected.
            if (collected.empty() && !refilled && !fell) {
                return;
            }
        }
    }

    bool filled() const {
        rules::LevelState state;
        state.targetsLeft = targetCount_;
        // The full time is passed on purpose: the decision then rests on the targets, and run()
        // checks the clock itself through tenths_.
        state.timeLeft = rules::kLevelSeconds;
        for (int i = 0; i < targetCount_; ++i) {
            state.targetsFilled += targets_[i].idle ? 0 : 1;
        }
        return rules::decideLevel(state) != rules::LevelDecision::Playing;
    }

    // Whether the board has a chain, shuffling it as the game does while it has none.
    bool findChain() {
        rules::Cell found[3];
        // The board is tested before each shuffle and once more after the twentieth. Shuffles draw
        // from items_, so each one also shifts the items that later refills give.
        for (int shuffles = 0; !rules::findChainOfThree(board_, found); ++shuffles) {
            if (shuffles >= kMaxShuffles || !shuffleBoard(board_, items_)) {
                return false;
            }
        }
        return true;
    }

    std::vector<autoplay::Cell> plan() {
        for (int r = 0; r < board_.rows; ++r) {
            for (int c = 0; c < board_.columns; ++c) {
                const rules::CellState& cell = board_.at({r, c});
                const size_t i = static_cast<size_t>(r * board_.columns + c);
                // The order of the tests matters: a cell outside the field is marked so whatever
                // it holds, and only an item at rest shows its kind. Any other item is busy to the
                // planner.
                snapshot_.codes[i] = !(cell.flags & kFieldBit)             ? autoplay::kOutside
                                     : !cell.hasItem()                     ? autoplay::kEmpty
                                     : cell.item == rules::ItemState::Idle ? cell.kind
                                                                           : autoplay::kBusy;
                snapshot_.spawn[i] = (cell.flags & rules::SpawnCell) != 0;
            }
        }
        // Rebuilt for every chain, because targets fill up and their missing counts shrink between
        // chains.
        needs_.clear();
        for (int i = 0; i < targetCount_; ++i) {
            if (targets_[i].idle) {
                autoplay::TargetNeed need;
                static_cast<rules::TargetRule&>(need) = targets_[i].rule;
                need.missing = targets_[i].needed - targets_[i].count;
                needs_.push_back(need);
            }
        }
        return pace_ == Pace::Full ? autoplay::planChain(snapshot_, needs_)
                                   : autoplay::pickBeginnerChain(snapshot_, needs_, &choices_);
    }

    void offer(const std::vector<autoplay::Cell>& chain) {
        rules::Cell cells[rules::kMaxCells];
        // The cells go into a fixed array, so a longer chain would be cut to its size.
        const int length = static_cast<int>(std::min<size_t>(chain.size(), rules::kMaxCells));
        for (int i = 0; i < length; ++i) {
            cells[i] = {chain[static_cast<size_t>(i)].row, chain[static_cast<size_t>(i)].column};
        }
        const int kind = rules::chainKindOf(board_, cells, length);
        // longest_ still holds the record from before this chain; it is raised only afterwards,
        // and only by an accepted chain.
        const rules::ChainOffer offered =
            rules::offerChain(board_, cells, length, kind, targets_, targetCount_, longest_);
        if (offered.accepted) {
            result_.score += offered.points;
            longest_ = std::max(longest_, length);
        }
        // Clears away what the offer left dying, so that settle() starts with those cells empty.
        endCycle();
    }

    const GeneratedLevel& level_;
    const Pace pace_;
    LevelRandom items_;    // the level's randomness: new items and shuffles
    LevelRandom choices_;  // the beginner's
    std::vector<int> kinds_;
    rules::Board board_;
    rules::TargetState targets_[kTargetsMax];
    int targetCount_;
    autoplay::Board snapshot_;
    std::vector<autoplay::TargetNeed> needs_;
    int longest_ = 0;
    int tenths_ = 0;
    PlayResult result_;
};

}  // namespace

// Trades kinds between random pairs of idle cells; the items' states and the cells' flags stay
// where they are. Seven idle cells give three swaps and leave one untouched. With fewer than two
// it returns false, which makes findChain() give up.
bool shuffleBoard(rules::Board& board, rules::RandomSource& random) {
    rules::FixedList<int> idle;
    for (int number = 0; number < rules::kMaxCells; ++number) {
        if (board.cells[number].item == rules::ItemState::Idle) {
            idle.push(number);
        }
    }
    // Draws one cell number and closes the gap, so no cell is drawn twice. The list must not be
    // empty, or the remainder would divide by zero; the loop below checks for two before each
    // pair.
    const auto take = [&idle, &random]() {
        const int index = random.next() % idle.count;
        const int number = idle.items[index];
        std::copy(idle.items + index + 1, idle.items + idle.count, idle.items + index);
        --idle.count;
        return number;
    };
    bool moved = false;
    for (int swap = 0; swap < kSwapsPerShuffle && idle.count >= 2; ++swap) {
        const int a = take();
        const int b = take();
        std::swap(board.cells[a].kind, board.cells[b].kind);
        // Set even when both cells held the same kind, so true means that swaps were made, not
        // that the board looks different.
        moved = true;
    }
    return moved;
}

PlayResult playLevel(const GeneratedLevel& level, Pace pace, std::uint64_t seed) {
    // Each call builds a fresh simulation, so nothing carries over from one run to the next. It
    // keeps only a reference to the level, which has to live until run() returns.
    return Simulation(level, pace, seed).run();
}

}  // namespace levels
