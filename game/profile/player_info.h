// The player records of the profile store: one PlayerInfo per player with its settings, one
// LevelPackInfo per level pack the player has progress in, and the per-colour item ledger entries.
#pragma once

#include <string>
#include <vector>

#include "game/profile/level_progress.h"

struct ItemInfo {
    int total = 0;
    int spendable = 0;
};

class LevelPackInfo {
  public:
    explicit LevelPackInfo(const std::string& name = std::string());

    // Starts the pack over: progress back to its start values, ledger entries kept but zeroed.
    // The name, powerCostMode, puzzle and the per-level stars and best scores stay: a new game
    // replays the pack, it does not take back what was won.
    void init();

    std::string name;
    int powerCostMode = 2;
    int puzzle = 0;
    int score = 0;
    int timeBonus = 0;
    int level = 1;  // the level to play next, 1-based
    int toolScore = 0;
    int currentTool = 0;
    int longestChain = 3;
    int bestLevel = 1;
    std::vector<ItemInfo> items;
    LevelProgress levels;  // best stars and score per level
};

class PlayerInfo {
  public:
    // A player with the default settings and one pack record named "default".
    explicit PlayerInfo(const std::string& name);
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;
    ~PlayerInfo();

    // Appends a new record unless one of that name exists.
    void addLevelPack(const std::string& name);
    // The first record named levelPack. When none matches, a spare record with the defaults and
    // an empty name, owned by the player, reset at every such call: changes to it are not kept.
    LevelPackInfo* currentLevelPackInfo();

    std::string name;
    std::string scheme = "default";
    std::string levelPack = "default";
    std::vector<std::string> shownHints;
    bool fullScreen = true;
    int width = 0;   // 0 means the design width 1024
    int height = 0;  // 0 means the design height 768
    int soundVolume = 64;
    int musicVolume = 64;
    int windowX = 0;
    int windowY = 0;
    std::vector<LevelPackInfo*> packs;  // owned, in order of creation

  private:
    LevelPackInfo* spare_ = nullptr;  // owned; handed out when no record matches
};
