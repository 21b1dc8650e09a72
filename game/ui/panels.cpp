// The panel framework: construction and registration, painting of panels and captioned buttons,
// hover and press routing through the panel tree, and activation in the panel control.
#include "game/ui/panels.h"

#include <algorithm>

#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/media/touch_targets.h"
#include "game/toolkit/painter.h"

namespace {

// Drives a tree of panels through three passes: painting, pointer moves and presses. The control
// holds the active panels and passes each event to them in activation order, and a panel hands it
// on to its children before it tests its own rectangle, so the innermost taker wins. Hit tests
// convert the stored design rectangle through the scaler. A press on a panel with an id of 0 or
// more ends as a call to its parent's subcontrolClicked.
constexpr double kCornerRadius = 10.0;
constexpr int kHCenteredTop = Qt::AlignHCenter | Qt::AlignTop;
constexpr int kCentered = Qt::AlignHCenter | Qt::AlignVCenter;

const QFont* stockFont() {
    // Null while no stock exists. The pointer is fetched when a button is constructed, so a button
    // built before the stock keeps null and paints with the painter's current font.
    return gameStock != nullptr ? &gameStock->fonts[3] : nullptr;
}

}  // namespace

GamePanel::GamePanel(GamePanelControl* control, const QRect& rect)
    : QObject(control), control(control), rect(rect) {
    if (control != nullptr) {
        control->addPanel(this);
    }
    // The qualified call runs the base version; an override in a derived class does not run from
    // here.
    GamePanel::init();
}

GamePanel::GamePanel(GamePanel* parent, const QRect& rect)
    : QObject(parent), rect(rect), parent(parent) {
    if (parent != nullptr) {
        parent->children.push_back(this);
        // The stored rectangle is absolute: a child given (20, 10) in a parent at (100, 50) lands
        // at (120, 60). The parent must have its position before its children are built.
        this->rect.moveTo(parent->rect.topLeft() + rect.topLeft());
    }
    GamePanel::init();
}

// Leaves background and skipContent as they are.
void GamePanel::init() {
    brush = QBrush(QColor());
    hoverBrush = QBrush(QColor(Qt::black));
    pen = QPen(QColor(Qt::white), 2.0);
    hoverPen = QPen(QColor(Qt::white), 2.0);
    opacity = 1.0;
    hoverOpacity = 1.0;
    hovered = false;
    hoverEnabled = true;
    id = -1;
}

void GamePanel::paintContent(QPainter& painter) {
    if (!background) {
        return;
    }
    const bool hoverStyle = hoverEnabled && hovered;
    painter.setOpacity(hoverStyle ? hoverOpacity : opacity);
    painter.setPen(hoverStyle ? hoverPen : pen);
    painter.setBrush(hoverStyle ? hoverBrush : brush);
    painter.drawRoundedRect(rect, kCornerRadius, kCornerRadius);
}

int GamePanel::mouseMoveContent(QPoint, int) {
    return 1;
}

int GamePanel::mouseClickContent(QPoint, int) {
    // Returning 0 leaves the press open, so a panel without an id lets it pass on to its siblings,
    // then its parent.
    if (id < 0) {
        return 0;
    }
    if (parent != nullptr) {
        parent->subcontrolClicked(id);
    }
    return 1;
}

void GamePanel::subcontrolClicked(int) {}

void GamePanel::show() {
    if (control != nullptr) {
        control->activatePanel(this, true);
    }
    // Clears marks left from the last time the panel was open.
    setHover(false);
}

void GamePanel::close() {
    if (control != nullptr) {
        control->activatePanel(this, false);
    }
}

void GamePanel::setHover(bool) {
    hovered = false;
    for (GamePanel* child : children) {
        child->setHover(false);
    }
}

void GamePanel::setPosition(QPoint p) {
    // Only this rectangle moves. Children keep their absolute positions until they are placed
    // again themselves.
    rect.moveTo(parent != nullptr ? parent->rect.topLeft() + p : p);
}

void GamePanel::paint(QPainter& painter) {
    if (!skipContent) {
        paintContent(painter);
    }
    for (GamePanel* child : children) {
        child->paint(painter);
    }
}

void GamePanel::drawHCentered(QPainter& painter, int top, const char* text) {
    QRect box = rect;
    box.moveTop(top);
    painter.drawText(box, kHCenteredTop, text);
}

int GamePanel::mouseMove(QPoint p, int button) {
    hovered = false;
    for (GamePanel* child : children) {
        // During the loop, hovered means that an earlier child took the move; later children are
        // then unmarked without being asked.
        if (hovered) {
            child->hovered = false;
        } else if (child->mouseMove(p, button) == 1) {
            hovered = true;
        }
    }
    if (hovered) {
        return 1;
    }
    hovered = scaler->drect(rect).contains(p);
    if (!hovered) {
        return 0;
    }
    return mouseMoveContent(p, button);
}

int GamePanel::mouseClick(QPoint p, int button) {
    for (GamePanel* child : children) {
        if (child->mouseClick(p, button) == 1) {
            return 1;
        }
    }
    hovered = scaler->drect(rect).contains(p);
    if (!hovered) {
        return 0;
    }
    return mouseClickContent(p, button);
}

GameButton::GameButton(GamePanel* parent, const QRect& rect)
    : GamePanel(parent, rect), font(stockFont()) {}

void GameButton::paintContent(QPainter& painter) {
    QRect r = scaler->drect(rect);
    const bool hoverStyle = hovered && hoverEnabled;
    if (background) {
        QPen outline = painter.pen();
        const int style = outline.style();
        // Style 0 is no line, so the background gets no outline. The old style must be put back
        // afterwards, because the caption's pen copies its style and width from the painter.
        outline.setStyle(0);
        painter.setPen(outline);
        painter.setOpacity(hoverStyle ? hoverOpacity : opacity);
        painter.setBrush(hoverStyle ? hoverBrush : brush);
        painter.drawRoundedRect(r, kCornerRadius, kCornerRadius);
        outline.setStyle(style);
        painter.setPen(outline);
    }
    QPen text(hoverStyle ? hoverCaptionColour : captionColour, painter.pen().width());
    text.setStyle(painter.pen().style());
    painter.setPen(text);
    if (font != nullptr) {
        painter.setFont(*font);
    }
    if (icon != nullptr) {
        painter.drawPixmap(r.x() + scaler->X(5), r.y() + (r.height() - icon->height()) / 2, *icon);
        // Moving the left edge keeps the right one, so the caption is centred in what remains. At
        // scale 1, a 30-wide icon in a button at x 100 is drawn at 105 and the caption's area
        // starts at 140.
        r.setLeft(r.left() + scaler->X(10) + icon->width());
    }
    painter.drawText(r, kCentered, caption);
}

GradientButton::GradientButton(GamePanel* parent, const QRect& rect) : GameButton(parent, rect) {
    // Set after the base constructor, whose init() would otherwise overwrite them; calling init()
    // again brings the defaults back.
    brush = QBrush(QColor(0x2076B1u));
    hoverBrush = brush;
    pen = QPen(QColor(Qt::white), 2.0);
    hoverPen = pen;
    captionColour = QColor(Qt::white);
    hoverCaptionColour = captionColour;
    font = stockFont();
}

void GradientButton::paintContent(QPainter& painter) {
    QRect r = scaler->drect(rect);
    if (!touchName.empty()) {
        noteTouchTarget(touchName, r.x(), r.y(), r.width(), r.height());
    }
    if (icon != nullptr) {
        painter.drawPixmap(r.x() + scaler->X(10), r.y() + (r.height() - icon->height()) / 2, *icon);
        r.setLeft(r.left() + scaler->X(10) + icon->width());
    }
    r.setLeft(r.left() + 5);
    // No pen, font or opacity is set here, so the caption uses what earlier drawing left in the
    // painter.
    painter.drawText(r, kCentered, caption);
}

GamePanelControl::GamePanelControl(QObject* parent) : QObject(parent) {}

void GamePanelControl::addPanel(GamePanel* panel) {
    panels.push_back(panel);
}

void GamePanelControl::activatePanel(GamePanel* panel, bool show) {
    if (!show) {
        activePanels.remove(panel);
        return;
    }
    // A second entry would paint the panel twice. Showing an active panel again keeps its place in
    // the order.
    if (std::find(activePanels.begin(), activePanels.end(), panel) == activePanels.end()) {
        activePanels.push_back(panel);
    }
}

void GamePanelControl::paint(QPainter& painter) {
    for (GamePanel* panel : activePanels) {
        // Must come first, since the layout part and the painting both read the rectangle it may
        // change.
        panel->arrange();
        useLayoutPart(LayoutPart::Dialog, panel->rect);
        panel->paint(painter);
    }
}

int GamePanelControl::mouseMove(QPoint p, int button) {
    int taken = 0;
    for (GamePanel* panel : activePanels) {
        if (taken == 1) {
            panel->setHover(false);
        } else if (panel->mouseMove(p, button) == 1) {
            taken = 1;
        }
    }
    return taken;
}

int GamePanelControl::mouseClick(QPoint p, int button) {
    // A click may close its panel: stop walking the list at once.
    for (GamePanel* panel : activePanels) {
        if (panel->mouseClick(p, button) == 1) {
            return 1;
        }
    }
    return 0;
}
