// The bonus ledger: the per-colour counts carried through the level-pack record, the five powers
// and the slot row under the board.
#include "game/tools/game_bonus.h"

#include "game/board/iscene.h"
#include "game/display/scaler.h"
#include "game/profile/player_info.h"
#include "game/tools/tool_set.h"

// Carries the per-colour counts between the level pack and a running level, and lays out the
// powers and slots shown with them. setupItems fixes the number of colours and has to come before
// readProfile, which only fills records that already exist. readProfile then rebuilds powers and
// slots through initGraphics, and writeProfile copies the counts back. The layout reads the global
// scaler, so that must be set first.
GameBonus* gameBonus = nullptr;

namespace {

struct PowerEntry {
    const char* picture;  // null: no picture
    const char* title;
    const char* description;
    int cost;
    QRect rect;  // design pixels
};

const PowerEntry kPowers[GameBonus::kPowerCount] = {
    {nullptr, "Low", "only items are touched", 500, QRect(100, 100, 660, 80)},
    {"power2", "Middle", "item + single target or single block", 1000, QRect(100, 200, 660, 80)},
    {"power3", "Strong", "item + double target or double block", 1500, QRect(100, 300, 660, 80)},
    {"power4", "Elimination", "item + double target and block", 2000, QRect(100, 400, 660, 80)},
    {"power5", "Demolition", "total annihilation", 2500, QRect(100, 500, 660, 80)},
};

QRect toScreen(const QRect& r) {
    return QRect(int(r.x() * scaler->xScale), int(r.y() * scaler->yScale),
                 int(r.width() * scaler->xScale), int(r.height() * scaler->yScale));
}

}  // namespace

GameBonus::GameBonus() : QObject(nullptr) {}

GameBonus::~GameBonus() {
    deletePowers();
}

void GameBonus::deletePowers() {
    for (BonusInfo* power : powers) {
        delete power;
    }
    powers.clear();
}

void GameBonus::setupItems(int n) {
    // A negative n counts as 0; cast directly to size_t it would ask for a huge ledger.
    ledger.assign(static_cast<size_t>(n > 0 ? n : 0), ItemBonusInfo());
}

void GameBonus::readProfile(LevelPackInfo* pack, IScene* scene) {
    for (size_t i = 0; i < ledger.size(); ++i) {
        ItemBonusInfo& record = ledger[i];
        record.onLevel = 0;
        // With 6 ledger records and 4 in the pack, colours 4 and 5 start at 0.
        const bool stored = i < pack->items.size();
        record.total = stored ? pack->items[i].total : 0;
        record.spendable = stored ? pack->items[i].spendable : 0;
    }
    powerCostMode = pack->powerCostMode;
    puzzle = pack->puzzle != 0;
    menuKind = -1;
    initGraphics(scene);
}

void GameBonus::writeProfile(LevelPackInfo* pack) {
    // The pack's list only grows, so records beyond the ledger's size keep their values.
    if (pack->items.size() < ledger.size()) {
        pack->items.resize(ledger.size());
    }
    for (size_t i = 0; i < ledger.size(); ++i) {
        pack->items[i].total = ledger[i].total;
        pack->items[i].spendable = ledger[i].spendable;
    }
}

void GameBonus::initGraphics(IScene* scene) {
    // The vector holds owning raw pointers, so the old powers are freed before new ones are
    // appended.
    deletePowers();
    for (const PowerEntry& entry : kPowers) {
        const QRect rect = toScreen(entry.rect);
        if (entry.picture) {
            // Only a non-null picture may take this branch, as a std::string cannot be built from
            // null.
            powers.push_back(new BonusInfo(rect, entry.cost, entry.picture, tr(entry.title),
                                           tr(entry.description)));
        } else {
            powers.push_back(
                new BonusInfo(rect, entry.cost, QPixmap(), tr(entry.title), tr(entry.description)));
        }
    }
    if (scene) {
        updateRects(static_cast<int>(scene->activeItems.size()));
    }
}

void GameBonus::updateRects(int n) {
    slots.clear();
    if (n <= 0) {
        return;
    }
    // The early return above keeps n from being 0 here. At scale 1 with n = 5, w is 172: slots
    // start at 0, 173, 346 and so on, each 171 wide, leaving gaps of 2 pixels.
    const int w = int(860 * scaler->xScale) / n;
    const int y = int(712 * scaler->yScale);
    for (int k = 0; k < n; ++k) {
        slots.emplace_back(k * (w + 1), y, w - 1, scaler->itemHeight);
    }
}
