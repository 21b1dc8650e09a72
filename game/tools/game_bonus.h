// The bonus ledger: per item colour, the items collected on the level, in the pack and still
// available to spend, carried from the level-pack record into each level and back when a level
// is won; the five item-removal powers with their costs; the row of per-colour slots under the
// board; and which colour's power menu is open (-1: none). One GameBonus exists, the global
// `gameBonus`, made by the game world.
#pragma once

#include <vector>

#include "game/core/qobject.h"
#include "game/toolkit/geometry.h"

class BonusInfo;
class IScene;
class LevelPackInfo;

struct ItemBonusInfo {
    int onLevel = 0;
    int total = 0;
    int spendable = 0;
};

class GameBonus : public QObject {
  public:
    static constexpr int kPowerCount = 5;

    GameBonus();
    // Deletes the powers.
    ~GameBonus() override;

    // The ledger becomes n zero records.
    void setupItems(int n);
    // Fills the ledger from the record (0 for colours the record lacks) and rebuilds the
    // graphics for the scene's level.
    void readProfile(LevelPackInfo* pack, IScene* scene);
    // Writes every ledger record into the record's item list, lengthening it as needed.
    void writeProfile(LevelPackInfo* pack);
    // Rebuilds the five powers; with a scene, also the slots for its level's colours.
    void initGraphics(IScene* scene);
    // n slots sharing the width 860 along one row under the board; none when n is 0.
    void updateRects(int n);

    int menuKind = -1;
    std::vector<QRect> slots;
    std::vector<BonusInfo*> powers;  // owned
    std::vector<ItemBonusInfo> ledger;
    int powerCostMode = 0;
    bool puzzle = false;

  private:
    void deletePowers();
};

// The one bonus ledger, made by the game world; null outside its life.
extern GameBonus* gameBonus;
