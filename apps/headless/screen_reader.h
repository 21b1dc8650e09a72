// What the autoplayer sees: the running game's screen read, never changed, from the game's public
// state (the menu, the result dialogs, the hint balloons, the board, the targets, the tool bar,
// the clock and the score), with the design pixels a finger touches to act on it.
#pragma once

#include <vector>

#include "game/levels/chain_planner.h"
#include "game/toolkit/geometry.h"

namespace levels {
struct GeneratedLevel;
}  // namespace levels

struct Screen {
    enum Result { NoResult, Won, Failed };

    bool gameUp = false;  // the game widget and its scene exist
    int packLevels = 0;   // levels in the pack
    bool menuShown = false;
    // The title screen waits for a choice; Continue shows when the progress is past level 1.
    bool titleMenu = false;
    bool continueShown = false;
    QPoint startButton;
    QPoint continueButton;
    // The title's Daily and the map's.
    QPoint dailyButton;
    QPoint mapDailyButton;
    // The level map is up; the button of the level to play next.
    bool mapShown = false;
    QPoint nextLevelButton;
    // The result dialog on screen, with its "Next Level" / "Restart Level" and "Exit to Menu".
    Result result = NoResult;
    QPoint firstDialogButton;
    QPoint exitDialogButton;
    bool hintShown = false;   // a balloon waits for a tap
    bool hintQueued = false;  // a balloon comes on the next game cycle
    // A level is on screen past its start-up reveal and has no result yet.
    bool inLevel = false;
    // The level takes chains: input open and the clock running.
    bool acceptsMoves = false;
    // The game has not yet taken the last press, move or release.
    bool touchPending = false;
    // No item is falling, fading in or going.
    bool boardStill = false;
    // Still, and every field cell holds an item.
    bool boardFull = false;
    // No target is still sliding in (only idle targets take points).
    bool targetsSettled = false;
    // Points the level's targets still miss, all of them, filled ones counting none.
    int pointsMissing = 0;
    // The tool bar is full and its current tool is the clock, ready for a tap.
    bool clockReady = false;
    QPoint clockButton;
    // The last level set-up failed (its scene section could not be read, or a generated level
    // could not be made): the menu is back over a scene without a field.
    bool setUpFailed = false;
    int level = 0;
    int timeLeft = 0;  // seconds on the level clock
    int score = 0;     // the game's running score, carried over from the levels before
};

// The screen as it is now.
Screen readScreen();
// The generated level the scene plays; null on a level of the pack or without a scene.
const levels::GeneratedLevel* readGeneratedLevel();
// The stars of the daily level's latest result (0 for a loss).
int readDailyStars();
// The board of the running level: item kinds where an item can be linked, the other codes
// elsewhere. Columns right of the board's last one belong to the tool bar and read as outside.
autoplay::Board readBoard();
// What the idle targets still take, in the order the game offers them a chain.
std::vector<autoplay::TargetNeed> readNeeds();
// The design pixel at the centre of a board cell.
QPoint cellCentre(const autoplay::Cell& cell);
