// QWidget: geometry, visibility and the hit test its owners ask on a press.
#include "game/toolkit/widget.h"

QWidget::QWidget(QObject* parent) : QObject(parent) {}

void QWidget::setGeometory(int x, int y, int w, int h) {
    geometry = QRect(x, y, w, h);
}

void QWidget::paint(QPainter&) {}

void QWidget::mousePressEvent(const QMouseEvent&) {}

void QWidget::move(int x, int y) {
    geometry.moveTo(x, y);
}

bool QWidget::contains(const QPoint& p) const {
    return visible && geometry.contains(p);
}
