// Boards laid by hand for the rules' tests, and a random source that plays back fixed values.
#pragma once

#include <string>
#include <vector>

#include "game/rules/board_state.h"
#include "game/rules/cycle_rules.h"
#include "game/rules/rule_numbers.h"

namespace rules_test {

// One character a cell, the border ring included: '#' no field cell, '.' an empty field cell,
// '0'..'5' idle items of a colour, 'J' an idle joker, 'F' an idle faller, 'b' a busy item (kind
// 0, falling or fading in), 'x' a dying item (kind 0). Every field cell of spawnRow spawns.
inline rules::Board lay(const std::vector<std::string>& art, int spawnRow = -1) {
    rules::Board board;
    board.rows = static_cast<int>(art.size());
    board.columns = static_cast<int>(art[0].size());
    for (int r = 0; r < board.rows; ++r) {
        for (int c = 0; c < board.columns; ++c) {
            const char ch = art[static_cast<size_t>(r)][static_cast<size_t>(c)];
            rules::CellState& cell = board.at({r, c});
            cell.flags = ch == '#' ? 0u : rules::FieldCell;
            if (r == spawnRow && ch != '#') {
                cell.flags |= rules::SpawnCell;
            }
            if (ch == '#' || ch == '.') {
                continue;
            }
            cell.item = ch == 'b'   ? rules::ItemState::Busy
                        : ch == 'x' ? rules::ItemState::Dying
                                    : rules::ItemState::Idle;
            cell.kind = ch == 'J'                ? rules::kJoker
                        : ch == 'F'              ? rules::kFaller
                        : ch >= '0' && ch <= '5' ? ch - '0'
                                                 : 0;
        }
    }
    return board;
}

// The board drawn back in the characters of lay (busy and dying items as 'b' and 'x').
inline std::vector<std::string> draw(const rules::Board& board) {
    std::vector<std::string> art;
    for (int r = 0; r < board.rows; ++r) {
        std::string row;
        for (int c = 0; c < board.columns; ++c) {
            const rules::CellState& cell = board.at({r, c});
            if (!(cell.flags & rules::FieldCell) && !cell.hasItem()) {
                row += '#';
            } else if (cell.item == rules::ItemState::None) {
                row += '.';
            } else if (cell.item == rules::ItemState::Busy) {
                row += 'b';
            } else if (cell.item == rules::ItemState::Dying) {
                row += 'x';
            } else if (cell.kind == rules::kJoker) {
                row += 'J';
            } else if (cell.kind == rules::kFaller) {
                row += 'F';
            } else {
                row += static_cast<char>('0' + cell.kind);
            }
        }
        art.push_back(row);
    }
    return art;
}

// Plays back the values in order and counts the draws; past the end it gives 0.
class FixedDraws : public rules::RandomSource {
  public:
    explicit FixedDraws(std::vector<int> values) : values_(std::move(values)) {}
    int next() override {
        const int value = drawn_ < values_.size() ? values_[drawn_] : 0;
        ++drawn_;
        return value;
    }
    size_t drawn() const { return drawn_; }

  private:
    std::vector<int> values_;
    size_t drawn_ = 0;
};

}  // namespace rules_test
