// QRect's edge and placement operations; the plain accessors live in the header.
#include "game/toolkit/geometry.h"

void QRect::setLeft(int left) {
    width_ += x_ - left;
    x_ = left;
}

void QRect::moveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

void QRect::moveCenter(const QPoint& p) {
    x_ = p.x() - width_ / 2;
    y_ = p.y() - height_ / 2;
}

QRect QRect::adjusted(int dx1, int dy1, int dx2, int dy2) const {
    return QRect(x_ + dx1, y_ + dy1, width_ + dx2, height_ + dy2);
}

bool QRect::contains(const QPoint& p, bool) const {
    return x_ <= p.x() && p.x() <= x_ + width_ && y_ <= p.y() && p.y() <= y_ + height_;
}
