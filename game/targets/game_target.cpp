// The target base: counting, the entry and exit animation, and the drawing of the empty picture
// with its filled part growing from the bottom.
#include "game/targets/game_target.h"

#include <algorithm>

#include "game/board/iscene.h"
#include "game/display/scaler.h"
#include "game/media/text.h"

namespace {

// Entry movement, relative to the resting top: start below it, rise past it, settle back.
constexpr int kStartDrop = 70;
constexpr int kStartDropPerOrder = 5;
constexpr int kFirstLegEnd = 30;
constexpr int kOvershoot = -50;
constexpr int kRiseSpeed = -8;
constexpr int kSettleSpeed = 4;
constexpr int kFadeInSteps = 30;
// Exit: sinks this far per step while fading out over the steps.
constexpr int kSinkSpeed = 2;
constexpr int kFadeOutSteps = 50;
constexpr int kPictureSize = 52;
// The progress band: the lower part of the picture, its text with a dark shadow so that it reads
// on the light and the dark parts of every target picture. The label pool centres on any code
// but 1 and 2 and does not read the size argument.
constexpr int kProgressHeight = 22;
constexpr int kShadowOffset = 1;
constexpr int kAlignCentre = 0;
constexpr int kTextSize = 21;

void drawShadowedText(QRect const& box, std::string const& text) {
    SDL_Color shadow;
    SDL_DrawString(box.x() + kShadowOffset, box.y() + kShadowOffset, box.width(), box.height(),
                   text.c_str(), kAlignCentre, kAlignCentre, kTextSize, shadow);
    SDL_Color white;
    white.r = white.g = white.b = 255;
    SDL_DrawString(box.x(), box.y(), box.width(), box.height(), text.c_str(), kAlignCentre,
                   kAlignCentre, kTextSize, white);
}

}  // namespace

GameTarget::GameTarget(QPixmap* on, QPixmap* off, int needed)
    : onPix(on), offPix(off), needed(needed) {
    // Virtual dispatch is not active yet; every kind shares the base repaint.
    GameTarget::repaint();
}

// A kind whose pictures were never loaded keeps an empty pixmap.
void GameTarget::repaint() {
    pixmap = offPix != nullptr ? *offPix : QPixmap();
}

void GameTarget::setOrder(int order) {
    anim.order = order;
}

void GameTarget::setPos(QPoint const& point) {
    x = point.x();
    // baseY is the resting top that the entry legs in paint() measure from, so it must not change
    // while the target is Entering.
    y = baseY = point.y();
}

int GameTarget::addPoints(int points) {
    count += points;
    repaint();
    // count may pass needed: 25 of 30 plus 9 gives 34 and Full. The surplus is kept, and
    // drawOnTarget() clamps for it.
    return count < needed ? Accepted : Full;
}

rules::TargetRule GameTarget::rule() const {
    return rules::TargetRule();
}

int GameTarget::checkChain(int length, int kind, int points) {
    return rules::takes(rule(), length, kind) ? addPoints(points) : NotAccepted;
}

std::string GameTarget::hint() const {
    return std::string();
}

std::string GameTarget::progressText() const {
    const int unit = std::max(1, progressUnit());
    const int done = std::clamp(count, 0, needed);
    return std::to_string(done / unit) + "/" + std::to_string(needed / unit);
}

QRect GameTarget::progressBox() const {
    const QRect r = rect();
    const int h = scaler->Y(kProgressHeight);
    return QRect(r.x(), r.y() + r.height() - h, r.width(), h);
}

QRect GameTarget::rect() const {
    // Only the position is scaled here, because init() already asks for pictures at scaled size.
    return QRect(scaler->X(x), scaler->Y(y), pixmap.width(), pixmap.height());
}

bool GameTarget::isHover(QPoint const& point) const {
    return rect().contains(point);
}

void GameTarget::drawOnTarget(QPainter& painter, int px, int py) {
    painter.setOpacity(1.0);
    if (onPix == nullptr) {
        return;
    }
    const int h = pixmap.height();
    const int w = pixmap.width();
    const float ratio = static_cast<float>(count) / static_cast<float>(needed);
    // With 10 of 30 points and a height of 52, f is 17, so the bottom 17 rows of the "on" picture
    // are drawn, from row 35 down. Without the clamp, an overfull count would start above the
    // picture.
    const int f = std::min(static_cast<int>(ratio * static_cast<float>(h)), h);
    painter.drawPixmap(QPoint(px, py + h - f), *onPix, QRect(0, h - f, w, f));
}

void GameTarget::drawAt(QPainter& painter) {
    const int px = scaler->X(x);
    const int py = scaler->Y(y);
    painter.drawPixmap(px, py, pixmap);
    drawOnTarget(painter, px, py);
    // A filled target sinks away as it fades; its numbers would not fade with it.
    if (anim.state != GameTargetAnim::Filled) {
        drawShadowedText(progressBox(), progressText());
    }
}

void GameTarget::paint(QPainter& painter) {
    GameTargetAnim& a = anim;
    if (a.state == GameTargetAnim::New) {
        y = baseY + kStartDrop + kStartDropPerOrder * a.order;
        a.frame = -kStartDropPerOrder * a.order;
        a.dy = kRiseSpeed;
        a.stopY = baseY + kFirstLegEnd;
        a.state = GameTargetAnim::Entering;
    }
    if (a.state == GameTargetAnim::Entering) {
        const bool reached = (a.dy < 0 && y <= a.stopY) || (a.dy > 0 && y >= a.stopY);
        if (reached) {
            if (a.stopY == baseY + kFirstLegEnd) {
                a.stopY = baseY + kOvershoot;
                a.dy = -kSettleSpeed;
            } else if (a.stopY == baseY + kOvershoot) {
                a.stopY = baseY;
                a.dy = kSettleSpeed;
            } else if (a.stopY == baseY) {
                a.state = GameTargetAnim::Idle;
                y = baseY;
                a.dy = 0;
            }
        }
        y += a.dy;
        if (a.frame < kFadeInSteps) {
            painter.setOpacity(static_cast<double>(a.frame) / kFadeInSteps);
            a.frame += 1;
        } else {
            painter.setOpacity(1.0);
        }
        drawAt(painter);
        if (a.state != GameTargetAnim::Idle) {
            return;
        }
    }
    if (a.state == GameTargetAnim::Idle) {
        a.frame = 0;
        painter.setOpacity(1.0);
        drawAt(painter);
    } else if (a.state == GameTargetAnim::Filled) {
        const int f = a.frame;
        a.frame += 1;
        if (f >= kFadeOutSteps - 1) {
            a.state = GameTargetAnim::Gone;
        }
        y += kSinkSpeed;
        painter.setOpacity(static_cast<double>(kFadeOutSteps - (f + 1)) / kFadeOutSteps);
        drawAt(painter);
    }
}

void GameTarget::init(const std::string& name, QPixmap*& on, QPixmap*& off) {
    // An existing pixmap object is loaded again in place, so the pointers that living targets hold
    // stay valid.
    if (on == nullptr) {
        on = new QPixmap();
    }
    if (off == nullptr) {
        off = new QPixmap();
    }
    const int w = scaler->X(kPictureSize);
    const int h = scaler->Y(kPictureSize);
    IScene::loadPixmap(*on, "target_" + name + "_on.png", w, h, true);
    IScene::loadPixmap(*off, "target_" + name + "_off.png", w, h, true);
}
