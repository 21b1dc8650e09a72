// The hint balloons and their manager: queueing, drawing and dismissing balloons.
#include "game/ui/hint_control.h"

#include "game/board/qgraphics_scene.h"
#include "game/display/scaler.h"
#include "game/toolkit/painter.h"

namespace {

constexpr double kFadeLimit = 0.9;
constexpr double kFadeStep = 0.05;
constexpr double kOutlineWidth = 2.0;

}  // namespace

HintPainter::HintPainter(HintInfo const& info)
    : pixmap(
          QSize(int(info.size.width() * scaler->xScale), int(info.size.height() * scaler->yScale))),
      pos(info.pos) {}

QRect HintPainter::rect() const {
    return QRect(QPoint(int(pos.x() * scaler->xScale), int(pos.y() * scaler->yScale)),
                 pixmap.size());
}

void HintPainter::paint(QPainter& painter) {
    if (opacity < kFadeLimit) {
        opacity += kFadeStep;
    }
    const QRect r = rect();
    painter.setOpacity(opacity);
    painter.drawPixmap(r, pixmap);
    painter.setPen(QPen(QColor(qRgb(255, 255, 0)), kOutlineWidth));
    painter.setBrush(QBrush());
    painter.drawRect(r);
}

HintControl::HintControl(QGraphicsScene* scene) : QObject(scene), scene(scene) {}

HintControl::~HintControl() {
    deleteAll(queue);
    deleteAll(shown);
}

void HintControl::deleteAll(std::list<HintPainter*>& balloons) {
    for (HintPainter* balloon : balloons) {
        delete balloon;
    }
    balloons.clear();
}

void HintControl::scheduleHint(HintInfo const& info) {
    if (info.active) {
        queue.push_back(new HintPainter(info));
    }
}

int HintControl::execute() {
    return 0;
}

void HintControl::init() {
    deleteAll(shown);
    deleteAll(queue);
}

void HintControl::paint(QPainter& painter) {
    for (HintPainter* balloon : shown) {
        balloon->paint(painter);
    }
}

int HintControl::mouseClick(QPoint, int) {
    deleteAll(shown);
    showing = false;
    return 1;
}
