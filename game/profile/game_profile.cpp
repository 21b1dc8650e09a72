// The profile store: players, the current player, and the stored text that carries the sound
// switches and the current record's progress from one launch to the next.
#include "game/profile/game_profile.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/board_size.h"
#include "game/core/trace.h"
#include "game/profile/profile_store.h"
#include "game/profile/profile_text.h"
#include "game/rules/rule_numbers.h"
#include "game/sound/game_sound.h"

GameProfile* gameProfile = nullptr;

namespace {

// Start values of the stored fields: sound on, music on, level 1, score 0, longest chain 3, best
// level 1.
constexpr int kStartValues[kProfileFieldCount] = {1, 1, 1, 0, 3, 1};

// The longest chain a field of the largest size can hold.
constexpr int kLongestPossibleChain = kBoardRows * kBoardColumns;
constexpr int kLevelField = 2;
constexpr int kScoreField = 3;
constexpr int kLongestChainField = 4;
constexpr int kBestLevelField = 5;

// Stores a record's text, unless the player has never added to it and the store has never held
// it: a store stays as it was for a player who plays only the pack.
template <class Record>
bool storeRecordOnceUsed(const char* key, const char* what, const Record& record) {
    std::string stored;
    if (record == Record() && !readStoredRecordText(key, &stored)) {
        return true;
    }
    return storeRecordText(key, what, record.text());
}

LevelPackInfo* firstRecord(PlayerInfo* player) {
    return player->packs.empty() ? nullptr : player->packs.front();
}

// Brings stored values into the range play can reach, so that nothing built on them overflows:
// the next level lies in the pack or just past its end (the pack is finished), the best level in
// the pack, the longest chain between the shortest that scores and what a field can hold, and the
// score is not negative (it only ever grows, by saturating additions).
void bringIntoRange(int values[kProfileFieldCount], int levelCount) {
    values[kLevelField] = std::clamp(values[kLevelField], 1, levelCount + 1);
    values[kScoreField] = std::max(values[kScoreField], 0);
    values[kLongestChainField] = std::clamp(
        values[kLongestChainField], kStartValues[kLongestChainField], kLongestPossibleChain);
    values[kBestLevelField] = std::clamp(values[kBestLevelField], 1, levelCount);
}

// The highest level the six fields show as won: the one before the level to play next, or the
// best level once it has grown past its start value (a finished pack plays from level 1 again).
int highestWonByFields(const LevelPackInfo& record) {
    return std::max(record.level - 1, record.bestLevel > 1 ? record.bestLevel : 0);
}

// The stored per-level record over what the six fields imply, so that neither a store of an older
// build nor progress an older build made since (it keeps only the six fields) is lost.
LevelProgress storedLevelProgress(const LevelPackInfo& record) {
    LevelProgress progress;
    std::string text;
    if (readStoredLevelProgressText(&text)) {
        const std::string problem = progress.read(text);
        if (!problem.empty()) {
            engine::logPrintf(engine::LogPriority::Error, "tag",
                              "readData: the level record is damaged (%s); the levels it does "
                              "not give count from the profile",
                              problem.c_str());
        }
    }
    progress.assumeWonUpTo(highestWonByFields(record));
    return progress;
}

// Reads the record stored under the key over a fresh one; a damaged text gets one log line, and
// what it does not give stays fresh (the pack's record and the other keys are not touched).
template <typename Record>
Record storedRecord(const char* key, const char* what) {
    Record record;
    std::string text;
    if (readStoredRecordText(key, &text)) {
        const std::string problem = record.read(text);
        if (!problem.empty()) {
            engine::logPrintf(engine::LogPriority::Error, "tag",
                              "readData: the %s is damaged (%s); what it does not give "
                              "starts afresh",
                              what, problem.c_str());
        }
    }
    return record;
}

constexpr const char* kBeyondWhat = "record of the levels after the pack";
constexpr const char* kDailyWhat = "daily level's record";

}  // namespace

GameProfile::GameProfile(QObject* parent) : QObject(parent) {}

GameProfile::~GameProfile() {
    for (PlayerInfo* player : players) {
        delete player;
    }
    delete spare_;
    if (gameProfile == this) {
        gameProfile = nullptr;
    }
}

PlayerInfo* GameProfile::currentPlayer() {
    if (currentIndex >= 0 && currentIndex < static_cast<int>(players.size())) {
        return players[currentIndex];
    }
    if (spare_ == nullptr) {
        spare_ = new PlayerInfo(std::string());
    }
    return spare_;
}

void GameProfile::setCurrentPlayer(const std::string& name) {
    if (name.empty()) {
        return;
    }
    for (size_t i = 0; i < players.size(); ++i) {
        if (players[i]->name == name) {
            currentIndex = static_cast<int>(i);
            return;
        }
    }
    players.push_back(new PlayerInfo(name));
    currentIndex = static_cast<int>(players.size()) - 1;
}

int GameProfile::levelPackCount(const std::string& /*name*/) const {
    return rules::kLevelsPerPack;
}

void GameProfile::loadStarThresholds() {
    // Without an engine there are no assets: no thresholds, every win one star.
    if (!thresholdsLoaded_ && engine::Engine::exists()) {
        thresholds_.load(engine::Engine::instance().assets());
    }
    thresholdsLoaded_ = true;
}

int GameProfile::recordWin(int level, int points) {
    loadStarThresholds();
    const int stars = thresholds_.starsForWin(level, points);
    currentPlayer()->currentLevelPackInfo()->levels.recordWin(level, stars, points);
    latestWin_ = Win{level, stars, points};
    return stars;
}

int GameProfile::recordBeyondWin(int level, int points, const StarThresholds::Level& thresholds) {
    const int stars = StarThresholds::starsForWin(thresholds, points);
    beyond.recordWin(level, stars, points);
    latestWin_ = Win{level, stars, points};
    return stars;
}

int GameProfile::recordDaily(const CalendarDay& day, bool won, int points,
                             const StarThresholds::Level& thresholds) {
    const int stars = won ? StarThresholds::starsForWin(thresholds, points) : 0;
    daily.countAttempt(day, stars);
    return stars;
}

void GameProfile::loadProfile() {
    if (players.empty()) {
        setCurrentPlayer(tr("Player"));
    }
    if (currentIndex < 0 || currentIndex >= static_cast<int>(players.size())) {
        return;
    }
    PlayerInfo* player = players[currentIndex];
    LevelPackInfo* record = firstRecord(player);
    if (record == nullptr) {
        return;
    }

    bool soundOn = true;
    bool musicOn = true;
    char buffer[kProfileTextSize] = {};
    if (readStoredProfileText(buffer) == 1) {
        int values[kProfileFieldCount];
        std::copy(kStartValues, kStartValues + kProfileFieldCount, values);
        readProfileFields(buffer, values);
        bringIntoRange(values, levelPackCount(player->levelPack));
        record->level = values[kLevelField];
        record->score = values[kScoreField];
        record->longestChain = values[kLongestChainField];
        record->bestLevel = values[kBestLevelField];
        record->levels = storedLevelProgress(*record);
        beyond = storedRecord<BeyondProgress>(kBeyondProgressKey, kBeyondWhat);
        daily = storedRecord<DailyRecord>(kDailyRecordKey, kDailyWhat);
        soundOn = values[0] == 1;
        musicOn = values[1] == 1;
    }

    if (sndEngine != nullptr) {
        sndEngine->enableSound(soundOn);
        sndEngine->enableMusic(musicOn);
        sndEngine->setChannelVolume(player->soundVolume, -1);
        sndEngine->setMusicVolume(player->musicVolume);
    }
}

void GameProfile::saveProfile(SaveWait wait) {
    // Without a listed player there is no progress of the game's own: writing a spare player's
    // defaults would only overwrite the stored text.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(players.size())) {
        return;
    }
    const LevelPackInfo* record = firstRecord(players[currentIndex]);
    if (record == nullptr) {
        return;
    }
    const bool soundOn = sndEngine == nullptr || sndEngine->soundEnabled;
    const bool musicOn = sndEngine == nullptr || sndEngine->musicEnabled;
    const int values[kProfileFieldCount] = {soundOn ? 1 : 0,      musicOn ? 1 : 0,
                                            record->level,        record->score,
                                            record->longestChain, record->bestLevel};
    char buffer[kProfileTextSize];
    writeProfileFields(values, buffer);
    // The records first, each written even when another fails: should the program stop before
    // the profile text, the text it finds still opens with at least the progress they show.
    const bool levelsStored = storeLevelProgressText(record->levels.text());
    const bool beyondStored = storeRecordOnceUsed(kBeyondProgressKey, kBeyondWhat, beyond);
    const bool dailyStored = storeRecordOnceUsed(kDailyRecordKey, kDailyWhat, daily);
    const bool saved = storeProfileText(buffer) == 1 && levelsStored && beyondStored &&
                       dailyStored && (wait == SaveWait::Stored || storedProfileOnDisk());
    traceEvent(saved ? "profile-saved" : "profile-save-failed", {traceText("text", buffer)});
}
