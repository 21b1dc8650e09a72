// The game scene's private block: the chain being built, the pack's longest chain, the item
// generation rules, the time bar, and the panel control with the three end-of-level dialogs.
#pragma once

#include <memory>
#include <vector>

#include "game/rules/cycle_rules.h"
#include "game/toolkit/geometry.h"

class GameItem;
class ProgressBar;
class GamePanelControl;
class LevelWinDialog;
class LevelFailDialog;
class GameWinDialog;

class ScenePrivate {
  public:
    // Creates the time bar; the panel control and dialogs are created by the scene.
    ScenePrivate();
    ScenePrivate(const ScenePrivate&) = delete;
    ScenePrivate& operator=(const ScenePrivate&) = delete;
    ~ScenePrivate();

    // Empties the chain and its linked items.
    void clearChain();

    std::vector<QPoint> chain;  // x = column, y = row, in order
    // The item each chain cell held when it was linked; only compared, never dereferenced.
    std::vector<const GameItem*> chainItems;
    int chainKind = 0;  // 16 while the chain holds only jokers
    int longestChain = 0;
    // The length of the chain released in this cycle (0 if none): its removal sound rises with it.
    int removedChain = 0;
    int generationFlags = rules::kAllowJokers | rules::kAllowFallers;
    std::unique_ptr<ProgressBar> timeBar;
    // Made by the scene, which connects the dialogs' signals; the dialogs go before their control.
    std::unique_ptr<GamePanelControl> panelControl;
    std::unique_ptr<LevelWinDialog> levelWinDialog;
    std::unique_ptr<LevelFailDialog> levelFailDialog;
    std::unique_ptr<GameWinDialog> gameWinDialog;
};
