// The retained panel framework of the in-game pop-ups: GamePanel (a design rectangle with
// children, hover state and a paint operation), GamePanelControl (the top-level panels, the
// active ones painted and hit-tested in activation order), and the captioned buttons GameButton
// and GradientButton that report a click to their parent by sub-control id.
#pragma once

#include <list>
#include <string>

#include "game/core/qobject.h"
#include "game/toolkit/colour.h"
#include "game/toolkit/geometry.h"

class QPainter;
class QPixmap;
class GamePanelControl;

class GamePanel : public QObject {
  public:
    // Top-level panel: registers with the control, then runs init().
    GamePanel(GamePanelControl* control, const QRect& rect);
    // Child panel: rect is relative to the parent's top-left; appends itself to the parent's
    // children, then runs init().
    GamePanel(GamePanel* parent, const QRect& rect);
    GamePanel(const GamePanel&) = delete;
    GamePanel& operator=(const GamePanel&) = delete;

    // Resets the styling and state fields to their defaults.
    virtual void init();
    // Fits the panel to the window's shape before each paint; the base keeps its rectangle.
    virtual void arrange() {}
    // The panel's own drawing; the base draws the rounded background when the flag is set.
    virtual void paintContent(QPainter& painter);
    // Answer of a hovered panel to a move; the base takes it (1).
    virtual int mouseMoveContent(QPoint p, int button);
    // Answer of a panel under a press; the base reports its id to the parent when id >= 0.
    virtual int mouseClickContent(QPoint p, int button);
    // A child with that id was clicked; the base does nothing.
    virtual void subcontrolClicked(int id);

    // Activates the panel in its control (top-level only) and clears the hover marks.
    void show();
    // Deactivates the panel in its control (top-level only).
    void close();
    // Clears the hovered flag of this panel and every descendant, whatever the argument.
    void setHover(bool hover);
    // Moves the top-left to p, or to the parent's top-left plus p for a child.
    void setPosition(QPoint p);
    // This panel's content unless skipContent is set, then every child in order.
    void paint(QPainter& painter);
    // Draws text centred horizontally and top-aligned in the rectangle moved to the absolute
    // design y `top`.
    void drawHCentered(QPainter& painter, int top, const char* text);
    // Hover routing: 1 when this panel or a child took the move.
    int mouseMove(QPoint p, int button);
    // Press routing: 1 when a child or this panel took the press.
    int mouseClick(QPoint p, int button);

    GamePanelControl* control = nullptr;  // top-level panels only
    QRect rect;                           // absolute design rectangle
    GamePanel* parent = nullptr;
    bool skipContent = false;
    double opacity = 1.0;
    double hoverOpacity = 1.0;
    QPen pen{Qt::white, 2.0};
    QPen hoverPen{Qt::white, 2.0};
    QBrush brush{QColor()};
    QBrush hoverBrush{Qt::black};
    bool background = true;
    bool hoverEnabled = true;
    bool hovered = false;
    int id = -1;                     // >= 0 reports clicks to the parent
    std::list<GamePanel*> children;  // not owned, in order of construction
};

class GameButton : public GamePanel {
  public:
    GameButton(GamePanel* parent, const QRect& rect);

    // Optional rounded background, the icon at the left, the caption centred in the rest.
    void paintContent(QPainter& painter) override;

    std::string caption;
    QColor captionColour;
    QColor hoverCaptionColour;
    const QFont* font = nullptr;  // the stock's font 3
    QPixmap* icon = nullptr;      // not owned; null: no icon
};

class GradientButton : public GameButton {
  public:
    GradientButton(GamePanel* parent, const QRect& rect);

    // The icon and the caption only; no background. Noted as a touch target when named.
    void paintContent(QPainter& painter) override;

    // The name scripts and bots know the button by ("dialog-next"); empty: none.
    std::string touchName;
};

class GamePanelControl : public QObject {
  public:
    explicit GamePanelControl(QObject* parent = nullptr);

    void addPanel(GamePanel* panel);
    // Shows: appends the panel unless already active. Closes: removes every occurrence.
    void activatePanel(GamePanel* panel, bool show);
    // Paints the active panels in activation order (later on top), each arranged for the window
    // and drawn as a dialog of its rectangle.
    void paint(QPainter& painter);
    // 1 when an active panel took the move; later panels lose their hover marks.
    int mouseMove(QPoint p, int button);
    // 1 at the first active panel that takes the press, else 0.
    int mouseClick(QPoint p, int button);

    std::list<GamePanel*> panels;        // not owned, in order of addPanel
    std::list<GamePanel*> activePanels;  // not owned, in order of activation
};
