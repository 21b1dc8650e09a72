// The player records: defaults, the pack list and the current-pack lookup.
#include "game/profile/player_info.h"

// Creates, resets and looks up the records of one player, keeping pack names distinct as they are
// added and freeing the raw pointers when the player goes.
LevelPackInfo::LevelPackInfo(const std::string& name) : name(name) {}

void LevelPackInfo::init() {
    score = 0;
    timeBonus = 0;
    level = 1;
    toolScore = 0;
    currentTool = 0;
    longestChain = 3;
    bestLevel = 1;
    for (ItemInfo& item : items) {
        item = ItemInfo();
    }
}

PlayerInfo::PlayerInfo(const std::string& name) : name(name) {
    // Equals the default of levelPack, so currentLevelPackInfo finds this record, not the spare,
    // while levelPack is unchanged.
    addLevelPack("default");
}

PlayerInfo::~PlayerInfo() {
    for (LevelPackInfo* pack : packs) {
        delete pack;
    }
    delete spare_;
}

void PlayerInfo::addLevelPack(const std::string& name) {
    for (const LevelPackInfo* pack : packs) {
        if (pack->name == name) {
            return;
        }
    }
    packs.push_back(new LevelPackInfo(name));
}

LevelPackInfo* PlayerInfo::currentLevelPackInfo() {
    for (LevelPackInfo* pack : packs) {
        if (pack->name == levelPack) {
            return pack;
        }
    }
    if (spare_ == nullptr) {
        spare_ = new LevelPackInfo();
    } else {
        *spare_ = LevelPackInfo();
    }
    return spare_;
}
