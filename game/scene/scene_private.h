// The game scene's private block: the chain being built, the pack's longest chain, the item
// generation rules, the time bar, and the panel control with the three end-of-level dialogs.
#pragma once

#include <vector>

#include "game/toolkit/geometry.h"

class GameItem;
class ProgressBar;
class GamePanelControl;
class LevelWinDialog;
class LevelFailDialog;
class GameWinDialog;

class ScenePrivate {
  public:
    // Generation flags: jokers may appear.
    static constexpr int kAllowJokers = 16;
    // Generation flags: fallers may appear.
    static constexpr int kAllowFallers = 32;

    // Creates the time bar; the panel control and dialogs are created by the scene.
    ScenePrivate();
    ScenePrivate(const ScenePrivate&) = delete;
    ScenePrivate& operator=(const ScenePrivate&) = delete;
    // Deletes the time bar.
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
    int generationFlags = kAllowJokers | kAllowFallers;
    ProgressBar* timeBar = nullptr;  // owned
    GamePanelControl* panelControl = nullptr;
    LevelWinDialog* levelWinDialog = nullptr;
    LevelFailDialog* levelFailDialog = nullptr;
    GameWinDialog* gameWinDialog = nullptr;
};
