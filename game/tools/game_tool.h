// The tools: GameTool, what every tool shares (icon, place, drawing, the activation burst and the
// three tool actions the tool set calls), and the seven concrete tools with their effects on the
// board. A pointing tool (type 0) acts on a board cell the player touches; an immediate tool
// (type 1) acts when its icon is touched. Multi-step effects keep step above 0 while they run.
#pragma once

#include <string>
#include <vector>

#include "game/core/qobject.h"
#include "game/toolkit/geometry.h"
#include "game/toolkit/pixmap.h"

class QPainter;
class BonusInfo;
class ToolSet;

class GameTool : public QObject {
  public:
    // Loads resourcePath + "/tools/" + name + ".png" scaled to the icon size; pos is taken in
    // screen pixels as given.
    GameTool(int x, int y, int needed, std::string const& name);
    // Deletes info.
    ~GameTool() override;

    // 0 pointing tool, 1 immediate tool.
    virtual int type() const;
    virtual std::string hint() const;
    // Draws the icon when this is the current tool; sets the painter's opacity from the score
    // or the blink stage as a side effect.
    virtual void advanceAndPaint(QPainter& painter, int score);
    // Acts on the touched cell; 1 when the tool acted.
    virtual int checkItemClick(int row, int col);
    // Highlight code of (row, col) for the hovered cell: 0 none, 1 red, 2 green.
    virtual int checkItemState(int row, int col);
    // Immediate tools act here, and multi-step effects run their next step; 1 while acting.
    virtual int checkToolClick();

    void show() { visible = true; }
    void hide() { visible = false; }
    bool isVisible() const { return visible; }
    // Shows the icon with four copies drifting apart diagonally.
    void animateActivation();
    // The icon's touch area at pos.
    QRect iconRect() const;

    QPixmap pixmap;
    QPoint pos;
    int needed = 0;
    ToolSet* set = nullptr;  // the set that owns the tool and drives it
    int step = 0;
    bool current = false;
    BonusInfo* info = nullptr;  // owned
    bool visible = false;

    // The blink phase of the tool in use, 20 down to 1.
    static int stage;

  protected:
    // Creates info with value 1000, a copy of the icon, the title and the description.
    void describe(const char* title, const char* description);
    // Ends an effect step: plays the sound, shows the score bar, hides the icon.
    void finishStep(int sound);
    // A copy of the icon drifting away from the cell's screen point.
    void popupAt(int row, int col, int dx, int dy, int lifetime);

    // A cell of the playing area holding an idle item.
    static bool isEligible(int row, int col);
    // A cell of the 16 x 16 grid whose field bit is set.
    static bool isFieldCell(int row, int col);
    // Numbers (row * 16 + col) of every cell holding an idle item, ascending.
    static std::vector<int> eligibleCells();
};

class ClockTool : public GameTool {
  public:
    ClockTool(int x, int y, int needed);
    int type() const override { return 1; }
    // Adds 80 seconds to the level clock.
    int checkToolClick() override;
};

class HammerTool : public GameTool {
  public:
    HammerTool(int x, int y, int needed);
    // Removes the touched item.
    int checkItemClick(int row, int col) override;
    int checkItemState(int row, int col) override;
};

class BombTool : public GameTool {
  public:
    BombTool(int x, int y, int needed);
    // Removes the items of the 3 x 3 region around the touched item.
    int checkItemClick(int row, int col) override;
    int checkItemState(int row, int col) override;
};

class MixerTool : public GameTool {
  public:
    static constexpr int kSteps = 10;

    MixerTool(int x, int y, int needed);
    int type() const override { return 1; }
    // One of ten shuffles of the idle items; 0 once all ten have run.
    int checkToolClick() override;
};

class RandomKillTool : public GameTool {
  public:
    static constexpr int kSteps = 10;
    static constexpr int kKills = 5;

    RandomKillTool(int x, int y, int needed);
    int type() const override { return 1; }
    // Removes up to five random idle items; 0 once ten steps have run.
    int checkToolClick() override;
};

class ThunderTool : public GameTool {
  public:
    ThunderTool(int x, int y, int needed);
    // Starts the sweep of the touched row.
    int checkItemClick(int row, int col) override;
    int checkItemState(int row, int col) override;
    // Clears the next two columns of the row; 0 once the sweep has passed column 15.
    int checkToolClick() override;

    int row = 0;  // the row the sweep clears
};

class TwinTool : public GameTool {
  public:
    TwinTool(int x, int y, int needed);
    // Removes every idle item of the touched item's kind.
    int checkItemClick(int row, int col) override;
    int checkItemState(int row, int col) override;
};
