// The hand that draws a first chain, and the line with Skip under the board.
#include "game/ui/hint_balloon_hand.h"

#include <algorithm>
#include <cmath>

#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/media/text.h"
#include "game/media/touch_targets.h"

namespace {

// The loop's phases, in frames: fade in on the first cell, slide to the second and on to the
// third, rest there, fade out; the rest of the loop is a pause without a hand.
constexpr int kFadeIn = 18;
constexpr int kSlide = 36;
constexpr int kRest = 18;
constexpr int kFadeOut = 16;
constexpr double kHandOpacity = 0.95;
// The picture is 64 x 64 with the fingertip at (20, 3).
constexpr int kHandSize = 64;
constexpr int kTipX = 20;
constexpr int kTipY = 3;
// Under the board, in the hint line's design pixels (the line is 112..912 x 675..705): Skip at
// the right end of the part of the line the window shows, the line centred left of it. A press
// on Skip may land a little beside it: 44 window pixels at the smallest heads-up scale.
const QRect kLineRect(112, 675, 800, 30);
constexpr int kSkipWidth = 96;
constexpr int kSkipHeight = 40;
constexpr int kSkipTop = 670;
constexpr int kMargin = 8;
constexpr int kSkipReachX = 16;
constexpr int kSkipReachY = 30;
// The words and Skip side by side need this much of the line shown; stacked, the words may take
// three rows.
constexpr int kSideBySide = 420;
constexpr int kStackedWordsHeight = 78;
// The label pool centres on any code but 1 and 2; the size argument is not read.
constexpr int kAlignCentre = 0;
constexpr int kTextSize = 21;

QPoint between(QPoint const& a, QPoint const& b, double t) {
    return QPoint(a.x() + static_cast<int>(std::lround((b.x() - a.x()) * t)),
                  a.y() + static_cast<int>(std::lround((b.y() - a.y()) * t)));
}

}  // namespace

void HandGuide::start(ChainFinder finder, Done done) {
    finder_ = std::move(finder);
    done_ = std::move(done);
    active_ = true;
    frame_ = 0;
    skip_ = lineLayout(hintLinePlacement(), shownCanvasWidth()).skip;
}

PlacedPart HandGuide::hintLinePlacement() {
    return screenLayout != nullptr ? screenLayout->placementOf(LayoutPart::HintLine) : PlacedPart{};
}

float HandGuide::shownCanvasWidth() {
    return screenLayout != nullptr ? screenLayout->canvasWidth() : 1024.0f;
}

void HandGuide::stop() {
    active_ = false;
    finder_ = nullptr;
    done_ = nullptr;
}

HandPose HandGuide::pose(int frame, QPoint const centres[3]) {
    HandPose p;
    int f = ((frame % kLoopFrames) + kLoopFrames) % kLoopFrames;
    if (f < kFadeIn) {
        p.tip = centres[0];
        p.opacity = kHandOpacity * f / kFadeIn;
        return p;
    }
    f -= kFadeIn;
    p.opacity = kHandOpacity;
    if (f < 2 * kSlide) {
        const int leg = f / kSlide;
        p.tip = between(centres[leg], centres[leg + 1], double(f % kSlide) / kSlide);
        p.pressing = true;
        return p;
    }
    f -= 2 * kSlide;
    p.tip = centres[2];
    if (f < kRest) {
        p.pressing = true;
        return p;
    }
    f -= kRest;
    p.opacity = f < kFadeOut ? kHandOpacity * (kFadeOut - f) / kFadeOut : 0.0;
    return p;
}

HandGuide::LineLayout HandGuide::lineLayout(PlacedPart const& line, float canvasWidth) {
    const float scale = line.scale > 0.0f ? line.scale : 1.0f;
    const int shownLeft = std::max(kLineRect.x(), static_cast<int>((kMargin - line.x) / scale));
    const int shownRight = std::min(kLineRect.x() + kLineRect.width() - kMargin,
                                    static_cast<int>((canvasWidth - kMargin - line.x) / scale));
    LineLayout out;
    if (shownRight - shownLeft >= kSideBySide) {
        out.skip = QRect(shownRight - kSkipWidth, kSkipTop, kSkipWidth, kSkipHeight);
        out.words =
            QRect(shownLeft, kLineRect.y(), out.skip.x() - kMargin - shownLeft, kLineRect.height());
    } else {
        out.words = QRect(shownLeft, kLineRect.y(), shownRight - shownLeft, kStackedWordsHeight);
        out.skip = QRect(shownRight - kSkipWidth, kLineRect.y() + kStackedWordsHeight + kMargin,
                         kSkipWidth, kSkipHeight);
    }
    return out;
}

QRect HandGuide::skipArea(QRect const& button) {
    return QRect(button.x() - kSkipReachX, button.y() - kSkipReachY,
                 button.width() + 2 * kSkipReachX, button.height() + 2 * kSkipReachY);
}

bool HandGuide::onSkip(QPoint const& point) const {
    return active_ && skipArea(skip_).contains(point);
}

void HandGuide::paint(QPainter& painter, QPixmap const& hand, QPixmap const& button, bool advance) {
    if (!active_) {
        return;
    }
    const int frame = advance ? frame_++ : frame_;
    QPoint centres[3];
    if (finder_ && finder_(centres)) {
        const HandPose p = pose(frame, centres);
        if (p.opacity > 0.0) {
            useLayoutPart(LayoutPart::Board);
            // A pressing finger sits a little lower, as if pushed into the glass.
            const int press = p.pressing ? scaler->Y(3) : 0;
            painter.setOpacity(p.opacity);
            painter.drawPixmap(
                QRect(p.tip.x() - scaler->X(kTipX), p.tip.y() - scaler->Y(kTipY) + press,
                      scaler->X(kHandSize), scaler->Y(kHandSize)),
                hand);
        }
    }
    paintLine(painter, button);
}

void HandGuide::paintLine(QPainter& painter, QPixmap const& button) {
    useLayoutPart(LayoutPart::HintLine);
    const LineLayout laid = lineLayout(hintLinePlacement(), shownCanvasWidth());
    skip_ = laid.skip;
    painter.setOpacity(1.0);
    const QRect line = scaler->drect(laid.words);
    SDL_Color yellow;
    yellow.r = yellow.g = 255;
    SDL_DrawString(line.x(), line.y(), line.width(), line.height(), kLine, kAlignCentre,
                   kAlignCentre, kTextSize, yellow);
    const QRect skip = scaler->drect(skip_);
    const QRect area = skipArea(skip_);
    noteTouchTarget("skip", area.x(), area.y(), area.width(), area.height());
    painter.drawPixmap(skip, button);
    painter.drawText(skip, Qt::AlignCenter, kSkip);
}
