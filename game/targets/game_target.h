// The targets a level must fill: GameTarget holds the counting, the entry and exit animation and
// the drawing; its four kinds add the rule for which chains they take and share their pictures
// class-wide (loaded by each kind's init(), deleted by release()).
#pragma once

#include <string>
#include <vector>

#include "game/rules/target_rules.h"
#include "game/toolkit/geometry.h"
#include "game/toolkit/painter.h"
#include "game/toolkit/pixmap.h"

// The per-target animation state, all zero at creation.
struct GameTargetAnim {
    enum State { New = 0, Entering = 1, Idle = 2, Filled = 3, Gone = 4 };
    int frame = 0;  // step counter for fading in and out
    int state = New;
    int order = 0;  // position in the level's list, 0 lowest
    int stopY = 0;  // where the current leg of the entry movement ends
    int dy = 0;     // movement per paint
};

class GameTarget {
  public:
    // Result codes of checkChain.
    enum { NotAccepted = 0, Accepted = 1, Full = 2 };

    GameTarget(QPixmap* on, QPixmap* off, int needed);
    GameTarget(const GameTarget&) = delete;
    GameTarget& operator=(const GameTarget&) = delete;
    virtual ~GameTarget() = default;

    // Copies the "off" picture into pixmap.
    virtual void repaint();
    // Draws the filled part of the target, growing from its bottom, with its top-left at (px, py).
    virtual void drawOnTarget(QPainter& painter, int px, int py);
    // One animation step and the drawing.
    virtual void paint(QPainter& painter);
    virtual void setPos(QPoint const& point);
    // What the kind takes; the base takes every chain.
    virtual rules::TargetRule rule() const;
    // The level draws its items from these kinds only: a target asking for another one would
    // never fill, so it takes one of these instead.
    virtual void keepToKinds(const std::vector<int>& /*kinds*/) {}
    // Adds the points when the rule takes the chain: 0 not accepted, 1 accepted, 2 accepted and
    // full.
    int checkChain(int length, int kind, int points);
    // Adds the points: Accepted, or Full once they reach the need.
    int addPoints(int points);
    // Always empty: no kind has a hint text of its own.
    virtual std::string hint() const;
    // How far the target is, as the player reads it: "12/30" (points, or fallers for a Fall
    // target), never past the need.
    std::string progressText() const;
    // The band at the bottom of the target where progressText is written, on the display.
    QRect progressBox() const;

    void setOrder(int order);
    // The target's screen rectangle: its scaled position with the size of pixmap.
    QRect rect() const;
    bool isHover(QPoint const& point) const;

    // Loads "target_<name>_on.png" and "target_<name>_off.png" into on and off (creating them
    // when null) at 52 x 52 design pixels, batched.
    static void init(const std::string& name, QPixmap*& on, QPixmap*& off);

    QPixmap* onPix = nullptr;   // not owned
    QPixmap* offPix = nullptr;  // not owned
    int x = 0;
    int y = 0;  // animated
    int baseY = 0;
    QPixmap pixmap;
    int count = 0;
    int needed = 0;
    GameTargetAnim anim;

  protected:
    // Draws pixmap, the filled part and, until it is filled, its progress at the target's screen
    // point.
    void drawAt(QPainter& painter);
    // What one step of the progress counts: a point, or a whole faller.
    virtual int progressUnit() const { return 1; }
};

class GameBasicTarget : public GameTarget {
  public:
    GameBasicTarget();

    static void init();
    static void release();
    static QPixmap* onPixmap();

    static QPixmap* pixOn;
    static QPixmap* pixOff;
};

class GameNumberTarget : public GameTarget {
  public:
    explicit GameNumberTarget(int N);
    // The base paint with N written over the target.
    void paint(QPainter& painter) override;
    // Takes chains of at least N items.
    rules::TargetRule rule() const override;

    static void init();
    static void release();
    static QPixmap* onPixmap();

    static QPixmap* pixOn;
    static QPixmap* pixOff;

    int N = 4;
};

class GameColorTarget : public GameTarget {
  public:
    static constexpr int kColours = 6;

    // k is the colour index 0..5 (blue, yellow, red, green, magenta, cyan).
    explicit GameColorTarget(int k);
    // Takes chains of its colour only.
    rules::TargetRule rule() const override;
    // A colour the level does not have becomes kinds[colour % count]; with all six nothing
    // changes.
    void keepToKinds(const std::vector<int>& kinds) override;
    // Asks for the colour from now on, with its pictures.
    void ask(int colour);

    static void init();
    static void release();
    // The magenta "on" picture.
    static QPixmap* onPixmap();

    static QPixmap* pixOn[kColours];
    static QPixmap* pixOff[kColours];

    int k = 0;
};

class GameFallTarget : public GameTarget {
  public:
    GameFallTarget();
    // Takes fallers only.
    rules::TargetRule rule() const override;
    int progressUnit() const override;

    static void init();
    static void release();
    static QPixmap* onPixmap();

    static QPixmap* pixOn;
    static QPixmap* pixOff;
};
