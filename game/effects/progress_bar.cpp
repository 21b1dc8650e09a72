// The vertical gauge: value rules and the bottom-up reveal of the fill picture.
#include "game/effects/progress_bar.h"

#include <algorithm>

#include "game/display/game_stock.h"
#include "game/display/scaler.h"

namespace {

// A gauge picture at its own size, shrunk where the bar's rectangle is smaller, so that a bar
// never draws beyond its rectangle.
QPixmap fitted(const QPixmap& picture, const QRect& rect) {
    QPixmap out = picture;
    out.scaled(std::min(picture.width(), rect.width()), std::min(picture.height(), rect.height()));
    return out;
}

}  // namespace

ProgressBar::ProgressBar(const QRect& rect) : rect(rect) {
    setBrush(QBrush(QColor(Qt::blue)));
}

void ProgressBar::setMax(double m) {
    if (m == max) {
        return;
    }
    max = m;
    if (value > m) {
        if (growMax) {
            max = value;
        } else {
            value = m;
        }
    }
}

void ProgressBar::setValue(double v) {
    if (v == value) {
        return;
    }
    previousValue = static_cast<int>(value);
    speed = value < v ? upSpeed : 0;
    value = v;
    if (max < v) {
        if (growMax) {
            max = v;
        } else {
            value = max;
        }
    }
}

void ProgressBar::setBrush(const QBrush& b) {
    brush = b;
    brushPixmap = QPixmap(QSize(scaler->X(rect.width()), 1));
    QPainter painter(&brushPixmap);
    painter.fillRect(brushPixmap.rect(), brush);
}

void ProgressBar::paint(QPainter& painter) {
    if (!visible) {
        return;
    }
    const QPixmap* backgroundPicture = gameStock != nullptr ? gameStock->getImage(9) : nullptr;
    const QPixmap* fillPicture = gameStock != nullptr ? gameStock->getImage(8) : nullptr;
    if (backgroundPicture == nullptr || fillPicture == nullptr) {
        return;
    }
    const QPixmap background = fitted(*backgroundPicture, rect);
    const QPixmap fill = fitted(*fillPicture, rect);
    painter.drawPixmap(QPoint(rect.x(), rect.y()), background,
                       QRect(0, 0, background.width(), background.height()));
    if (value <= 0) {
        return;
    }
    const double exact = background.height() * (max - value) / max;
    // Negative (or not a number) shows the whole fill; the cap keeps the conversion defined.
    int cut = 0;
    if (exact > 0) {
        cut = exact < background.height() ? static_cast<int>(exact) : background.height();
    }
    painter.drawPixmap(QPoint(rect.x(), rect.y() + cut), fill,
                       QRect(0, cut, fill.width(), fill.height() - cut));
}
