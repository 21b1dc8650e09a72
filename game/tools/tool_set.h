// The tool set: the score bar that chains and fallers fill, the seven tools with the one that is
// current, the tool taken into use and the cell the finger hovers over while a pointing tool
// waits. BonusInfo is the descriptor (picture, number, title, description) that every tool and
// every power of the bonus ledger carries. One ToolSet exists, the global `toolset`, made by the
// game world.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/toolkit/geometry.h"
#include "game/toolkit/pixmap.h"

class QPainter;
class LevelPackInfo;
class ProgressBar;
class GameTool;

class BonusInfo {
  public:
    // Loads resourcePath + "/bonus/" + picture + ".png" scaled to the scaler's bonus size.
    BonusInfo(QRect const& rect, int value, std::string const& picture, std::string const& title,
              std::string const& description);
    BonusInfo(QRect const& rect, int value, QPixmap const& pixmap, std::string const& title,
              std::string const& description);
    // An empty rectangle: the form the tools use.
    BonusInfo(int value, QPixmap const& pixmap, std::string const& title,
              std::string const& description);

    QRect rect;
    QPixmap pixmap;
    int value = 0;
    std::string title;
    std::string description;
};

class ToolSetPrivate {
  public:
    // Creates the hidden score bar at the right-hand edge of the playfield.
    ToolSetPrivate();
    ToolSetPrivate(const ToolSetPrivate&) = delete;
    ToolSetPrivate& operator=(const ToolSetPrivate&) = delete;
    ~ToolSetPrivate();

    int current = 0;  // index of the current tool
    int needed = 100;
    ProgressBar* bar = nullptr;  // owned
};

class ToolSet {
  public:
    enum ToolIndex {
        Clock = 0,
        Hammer = 1,
        Bomb = 2,
        Mixer = 3,
        RandomKill = 4,
        Thunder = 5,
        Twin = 6
    };
    static constexpr int kToolCount = 7;

    // Builds the bar and the seven tools; the clock is current and the bar is empty.
    ToolSet();
    ToolSet(const ToolSet&) = delete;
    ToolSet& operator=(const ToolSet&) = delete;
    ~ToolSet();

    // Deletes and rebuilds the seven tools, keeping which one is current.
    void initGraphics();

    // Adds points to the bar (a full bar keeps no surplus).
    void addScore(int points);
    // The bar needs 106 - 2 * length points, and never fewer than 10; every tool's needed follows.
    void setLongestChain(int length);
    // Restores the bar value and the current tool index from the record.
    void readProfile(LevelPackInfo* pack);
    // Stores the bar value and the current tool index into the record.
    void writeProfile(LevelPackInfo* pack);

    // Paints the bar and the current tool.
    void updateTools(QPainter& painter);
    // A press outside the board; true when it took a tool into use or used it.
    bool checkMouseActions(QPoint const& point);
    // A press on a board cell while a tool is in use; true when the tool acted.
    bool checkItemClick(int row, int col);
    // The finger moved over (row, col) while a pointing tool waits; -1 for outside the board.
    void checkMouseMoved(int row, int col);
    // Highlight code of a cell while a tool points at the board: 0 none, 1 red, 2 green.
    int checkItemState(int row, int col);
    // One step of the running multi-step effect; finishes the tool when the effect is over.
    void progressCurrent();
    // Always false.
    bool checkMouseHover(QPoint const& point);

    void showCountBar();
    void hideCountBar();
    // Shows the bar while it fills and the current tool once it is full, hiding the other.
    void showBarOrTool();
    // Set and clear the current tool's visible flag.
    void showCurrentTool();
    void hideCurrentTool();
    // Whether the bar is full and the current tool can be used.
    static bool isActive();

    // The bar empties as the tool starts, with a particle burst over it.
    void toolAboutExecute();
    // Ends the tool in use: nothing in use, bar empty, the clock current.
    void toolExecuted();
    // Makes the clock (index 0) the current tool.
    void activateRandomTool();
    // Refreshes score from the bar; a bar that becomes full activates the current tool.
    void updateScore();

    // The current tool, or null while the list is empty.
    GameTool* currentTool() const;
    // The tool of that index, or null while the list is empty.
    GameTool* tool(ToolIndex index) const;
    // The bar's value (points collected since the last use).
    double barValue() const;

    std::vector<std::unique_ptr<GameTool>> tools;  // in tool-index order
    int score = 0;
    GameTool* inUse = nullptr;
    int hoverRow = -1;
    int hoverCol = -1;
    ToolSetPrivate* d = nullptr;  // owned

  private:
    // Sets every tool's current flag from d->current.
    void markCurrent();
};

// The one tool set, made by the game world; null outside its life.
extern ToolSet* toolset;
