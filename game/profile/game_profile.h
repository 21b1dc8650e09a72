// The profile store: the players with their settings and level-pack records, the game's run-state
// flags, and the one short text under which the current progress and the sound switches survive a
// restart.
#pragma once

#include <string>
#include <vector>

#include "game/core/calendar_day.h"
#include "game/core/qobject.h"
#include "game/profile/beyond_progress.h"
#include "game/profile/daily_record.h"
#include "game/profile/player_info.h"
#include "game/profile/star_thresholds.h"

class GameProfile : public QObject {
  public:
    // No players, both flags clear; loadProfile gives the store its player.
    explicit GameProfile(QObject* parent = nullptr);
    ~GameProfile() override;
    GameProfile(const GameProfile&) = delete;
    GameProfile& operator=(const GameProfile&) = delete;

    // Makes sure a current player exists, fills its current record from the stored text and the
    // per-level record beside it, and applies the switches and volumes to the sound engine. A
    // store without the per-level record (or with a damaged one) counts the levels the six fields
    // show as passed as won with one star. The records of the levels after the pack and of the
    // daily level are read too; a damaged one is logged and starts afresh.
    void loadProfile();
    // How long a save waits: until the store has the text (it reaches the disk in the background),
    // or until it is on disk, for a save the program may end right after.
    enum class SaveWait { Stored, OnDisk };
    // Stores the sound switches and the current record's progress as one text, and its per-level
    // record as another, and traces "profile-saved", or "profile-save-failed" when the store could
    // not keep them.
    void saveProfile(SaveWait wait = SaveWait::Stored);

    // The player at currentIndex. When the index matches nothing, a spare player with an empty
    // name that is not in the list: owned by the store, made once and handed out to every such
    // call, so a caller holding it never holds a dangling pointer. It is never saved.
    PlayerInfo* currentPlayer();
    // Makes the player of that name current, creating it when missing; an empty name does nothing.
    void setCurrentPlayer(const std::string& name);
    // Levels in a pack: 50 for every pack.
    int levelPackCount(const std::string& name) const;

    // Reads the pack's star thresholds, the first time only.
    void loadStarThresholds();
    // Records a win of the level with the points its play earned in the current record's
    // per-level record (kept in memory until the next save); returns the stars of this win.
    int recordWin(int level, int points);
    struct Win {
        int level = 0;  // 0: no win yet
        int stars = 0;
        int points = 0;
    };
    // Records a win of a level after the pack with the points its play earned and the level's
    // own star thresholds; returns the stars of this win.
    int recordBeyondWin(int level, int points, const StarThresholds::Level& thresholds);
    // Counts the day's finished daily attempt, a loss with won false; returns the stars it earned
    // (0 for a loss), whether or not it counted (a later attempt of the day is practice).
    int recordDaily(const CalendarDay& day, bool won, int points,
                    const StarThresholds::Level& thresholds);
    // The latest win recorded since the store was made.
    const Win& latestWin() const { return latestWin_; }

    int currentIndex = -1;
    std::vector<PlayerInfo*> players;  // owned, in order of creation
    bool inGame = false;               // a level is being played
    bool paused = false;               // the level is paused
    // The records of the levels after the pack and of the daily level, each under its own key.
    BeyondProgress beyond;
    DailyRecord daily;

  private:
    PlayerInfo* spare_ = nullptr;  // owned; handed out when currentIndex matches nothing
    StarThresholds thresholds_;
    bool thresholdsLoaded_ = false;
    Win latestWin_;
};

// The one profile store, made by the game world; null outside its life.
extern GameProfile* gameProfile;
