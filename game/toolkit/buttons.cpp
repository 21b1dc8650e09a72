// The picture buttons' loading and painting. Pictures are loaded single-sprite and never released:
// a button keeps its pictures for the life of the process.
#include "game/toolkit/buttons.h"

#include <vector>

#include "game/media/touch_targets.h"
#include "game/toolkit/painter.h"
#include "game/toolkit/pixmap.h"

namespace {

// A new single-sprite pixmap of path, kept for good. Buttons never release their pictures (a new
// one replaces the pointer), so the list keeps every picture reachable for the life of the
// process, even after the game's exit has deleted the buttons.
QPixmap* loadPicture(const std::string& path) {
    static auto* kept = new std::vector<QPixmap*>;
    auto* pixmap = new QPixmap;
    pixmap->loadImage(path, false);
    kept->push_back(pixmap);
    return pixmap;
}

}  // namespace

QButton::QButton(QObject* parent) : QWidget(parent) {}

void QButton::setPixmap(const std::string& path) {
    picture = loadPicture(path);
    // A switch keeps its text as its name; a button is named after its first picture.
    if (touchName.empty()) {
        const size_t slash = path.find_last_of('/');
        const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
        touchName = file.substr(0, file.find('.'));
    }
}

void QButton::paint(QPainter& painter) {
    if (!visible) {
        return;
    }
    noteTouchTarget(touchName, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    if (picture) {
        paintStretched(painter, picture);
    } else {
        painter.drawRect(geometry);
    }
}

void QButton::paintStretched(QPainter& painter, const QPixmap* pixmap) const {
    if (pixmap) {
        painter.drawPixmap(geometry, *pixmap);
    }
}

QSwitch::QSwitch(QObject* parent, const std::string& text) : QButton(parent), text(text) {
    touchName = text;
}

void QSwitch::setPixmap2(const std::string& path) {
    picture2 = loadPicture(path);
}

void QSwitch::paint(QPainter& painter) {
    noteTouchTarget(touchName, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    paintStretched(painter, state ? picture : picture2);
    painter.drawText(geometry, Qt::AlignCenter, text);
}

QPageButton::QPageButton(QObject* parent) : QButton(parent) {}

void QPageButton::setPixmap2(const std::string& path) {
    picture2 = loadPicture(path);
}

void QPageButton::paint(QPainter& painter) {
    if (!visible) {
        return;
    }
    noteTouchTarget(touchName, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    if (pageIndex == 0) {
        paintStretched(painter, picture);
    } else if (pageIndex == 1) {
        paintStretched(painter, picture2);
    }
}
