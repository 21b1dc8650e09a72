// The playfield repaint: one complete frame of the scene composed back to front (background and
// counters, tool bar and pause button, the chain's band and marks, the items with the tool
// highlight, the targets, popups, text hint, panels, hint balloons and particles, then the menu's
// veil and logo). The first blit of a surface in a frame fixes its depth, so the order of the calls
// here is the stacking order on screen.
#include <string>

#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/effects/base_item.h"
#include "game/effects/particles.h"
#include "game/profile/game_profile.h"
#include "game/scene/game_scene.h"
#include "game/scene/playfield_paint.h"
#include "game/scene/scene_private.h"
#include "game/targets/target_control.h"
#include "game/toolkit/buttons.h"
#include "game/tools/tool_set.h"
#include "game/ui/hint_control.h"
#include "game/ui/menu_widget.h"
#include "game/ui/panels.h"

namespace {

// The tool highlight pulses across frames: it advances once per highlighted cell drawn.
float toolHighlightOpacity = 0.7f;
float toolHighlightStep = -0.025f;

// The repaint can run before the profile store exists (a scene on its own): both flags read clear.
bool gamePaused() {
    return gameProfile != nullptr && gameProfile->paused;
}
bool gameRunning() {
    return gameProfile != nullptr && gameProfile->inGame;
}

// Stock picture 11 to 15: the selection mark grows with the chain.
int selectionImageId(size_t chainLength) {
    if (chainLength <= 5) {
        return 11;
    }
    const size_t step = (chainLength - 4) / 2;
    return 11 + static_cast<int>(step < 4 ? step : 4);
}

// The cell background and the selection mark under every chain cell, all with the same mark.
void drawChainMarks(GameScene& s, QPainter& painter) {
    const int id = selectionImageId(s.d->chain.size());
    for (const QPoint& cell : s.d->chain) {
        const int x = s.columnX[cell.x()];
        const int y = s.rowY[cell.y()];
        painter.drawPixmap(x, y, gameStock->itemBackground);
        drawStockImage(painter, x, y, id);
    }
}

// A pulsing outline: green where the tool would act (bit 1 of state), red elsewhere.
void drawToolHighlight(GameScene& s, QPainter& painter, int row, int column, int state) {
    toolHighlightOpacity += toolHighlightStep;
    const double opacity = toolHighlightOpacity;
    if (opacity <= 0.1 || opacity >= 0.7) {
        toolHighlightStep = -toolHighlightStep;
    }
    painter.setOpacity(toolHighlightOpacity);
    painter.setBrush(QColor(Qt::yellow));
    painter.setPen(QPen(QColor((state & 2) ? Qt::green : Qt::red), 2.0));
    painter.drawRoundedRect(s.columnX[column] + 1, s.rowY[row] + 1, scaler->itemWidth - 2,
                            scaler->itemHeight - 2, 5.0, 5.0);
}

// The items row by row with the in-use tool's highlight, then the chain's order numbers.
void drawBoardItems(GameScene& s, QPainter& painter) {
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.columns; ++c) {
            GameItem* item = s.place(r, c).item;
            if (item != nullptr) {
                item->draw(painter, s.itemColumnX[c], s.itemRowY[r]);
            }
            const int state = toolset->checkItemState(r, c);
            if (state != 0) {
                drawToolHighlight(s, painter, r, c, state);
            }
        }
    }
    // Each number on a dark disc: white text alone is lost on light fruits and on the joker.
    const QPixmap& disc = gameStock->chainNumberDisc;
    int number = 1;
    for (const QPoint& cell : s.d->chain) {
        const QRect box(s.columnX[cell.x()], s.rowY[cell.y()], scaler->itemWidth,
                        scaler->itemHeight);
        painter.setOpacity(1.0);
        painter.drawPixmap(box.x() + (box.width() - disc.width()) / 2,
                           box.y() + (box.height() - disc.height()) / 2, disc);
        painter.drawText(box, Qt::AlignCenter, std::to_string(number++));
    }
}

// The popups in list order, either those under the particles or those over them.
void drawPopups(GameScene& s, QPainter& painter, bool overParticles) {
    for (BaseItem* popup : s.popups) {
        if (popup->overParticles() == overParticles) {
            popup->paint(painter);
        }
    }
}

// Everything above the board: targets, popups, the text hint, panels, hint balloons, particles,
// and the points popups that must read through the particles.
void drawOverlays(GameScene& s, QPainter& painter) {
    useLayoutPart(LayoutPart::Targets);
    targetControl->paint(painter);
    useLayoutPart(LayoutPart::Board);
    drawPopups(s, painter, false);
    if (!s.textHint.empty() && !s.resultsShown) {
        useLayoutPart(LayoutPart::HintLine);
        s.drawTextHint(painter);
    }
    s.d->panelControl->paint(painter);
    hintControl->paint(painter);
    useLayoutPart(LayoutPart::Board);
    partControl->paint(painter);
    drawPopups(s, painter, true);
}

// Over a paused game a black veil (a primitive, so nothing shows); over a running game the logo.
void drawMenuVeil(QPainter& painter) {
    if (gamePaused()) {
        useLayoutPart(LayoutPart::Backdrop);
        painter.setOpacity(1.0);
        painter.setPen(QPen(QColor(Qt::black), 1.0));
        painter.setBrush(QColor(Qt::black));
        painter.setOpacity(0.7);
        painter.drawRect(0, 0, scaler->width, scaler->height);
    }
    painter.setOpacity(0.7);
    if (gameRunning()) {
        const QPixmap& logo = gameStock->logo;
        useLayoutPart(LayoutPart::Menu, MenuWidget::overGameRect());
        painter.drawPixmap((scaler->width - logo.width()) / 2, scaler->Y(72) + 40, logo);
    }
    painter.setOpacity(1.0);
}

}  // namespace

void GameScene::drawBackground(QPainter* painter, QRect const& /*rect*/) {
    if (rebuildFlag) {
        return;
    }
    QPainter& p = *painter;
    paintingFlag = 1;
    p.setOpacity(1.0);

    const bool idleMenuOnly = menu->isActive() && !gamePaused() && menu->isIdleState();
    if (idleMenuOnly) {
        menu->paintIdleState(p);
    } else {
        useLayoutPart(LayoutPart::Backdrop);
        p.drawPixmap(0, 0, background);
        updateCounters(p);
        if (startupFlag) {
            useLayoutPart(LayoutPart::Board);
            drawLevelStartup(p);
        } else {
            p.setOpacity(1.0);
            useLayoutPart(LayoutPart::ToolBar);
            toolset->updateTools(p);
            useLayoutPart(LayoutPart::Pause);
            pauseButton->paint(p);
            useLayoutPart(LayoutPart::Board);
            drawConcretesOnBackground();
            drawChainBand(*this);
            drawChainMarks(*this, p);
            drawBoardItems(*this, p);
            drawMoveHighlight(p);
        }
        drawOverlays(*this, p);
    }

    if (menu->isActive()) {
        drawMenuVeil(p);
    }
    paintingFlag = 0;
}
