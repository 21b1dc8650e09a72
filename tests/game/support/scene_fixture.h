// A whole game world over a headless engine, its image stock over generated pictures, with helpers
// to write scene files, lay out a board by hand and run game cycles.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/profile/player_info.h"
#include "game/scene/game_scene.h"
#include "game/ui/panels.h"
#include "tests/game/support/world_fixture.h"

class SceneFixture : public WorldFixture {
  protected:
    SceneFixture();
    ~SceneFixture() override;

    // Writes text as the scene file "default.zvt" of the test's asset folder.
    void writeSceneFile(const std::string& text);
    // Replaces the field by a hand-made one, one string per row, one character per cell:
    // '#' outside the field, '.' empty field cell, '+' empty spawn cell, '0'-'5' a colour,
    // 'J' a joker, 'F' a faller. Every item is idle.
    void layBoard(const std::vector<std::string>& lines);
    // The kind at (row, column), -1 for an empty cell.
    int kindAt(int row, int column);
    // Runs n game cycles directly.
    void cycles(int n);
    // Runs n frames of 25 ms through the timer core, as the host does.
    void frames(int n);
    // The screen centre of a cell.
    QPoint cellCentre(int row, int column) const;
    void press(const QPoint& p);
    void move(const QPoint& p);
    void release(const QPoint& p);
    // Removes every remaining target, so that the next slow step wins the level.
    void clearTargets();
    LevelPackInfo* record();
    // Runs frames until the start-up reveal has ended (the level is playable).
    void finishStartup();

    // How often the sound file has been handed to the engine so far.
    int effectsPlayed(const std::string& file);
    // The key-value store's profile text.
    std::string savedProfile();

    GameScene* gameScene = nullptr;
};

// Records the game's trace events for the life of the object.
class TraceRecorder {
  public:
    struct Event {
        std::string name;
        std::map<std::string, long long> numbers;
        std::map<std::string, double> decimals;
        std::vector<int> cells;
    };
    TraceRecorder();
    ~TraceRecorder();
    // The recorded events of that name, in order.
    std::vector<Event> named(const std::string& name) const;

    static std::vector<Event> sm_events;
};

// Whether the panel is among its control's active panels (shown).
bool isShown(GamePanel* panel);

// A scene file with the given levels, each a square field of size x size with a spawning first
// inner row; total is the level total of the header.
std::string sceneFileText(int total, const std::vector<int>& levels, int size = 8);
