// The screen layout's arrangement for each shape of window, and the touch mapping through it.
#include "game/display/screen_layout.h"

#include <algorithm>
#include <cmath>

#include "game/media/placement.h"
#include "game/media/surface.h"
#include "game/media/touch_targets.h"

ScreenLayout* screenLayout = nullptr;

namespace {

constexpr float kDesignWidth = 1024.0f;
constexpr float kDesignHeight = 768.0f;

// The heads-up parts' own design rectangles (screen offsets included).
const QRect kTimeBar(66, 115, 40, 300);
const QRect kClockBar(954, 60, 40, 300);
const QRect kCounters(24, 430, 103, 220);
const QRect kTargets(916, 115, 52, 300);
const QRect kToolBar(905, 425, 60, 190);
const QRect kPause(912, 595, 54, 54);
const QRect kHintLine(112, 675, 800, 30);
// The hint line with room under it for more rows of words and a button, where it stands in a
// narrow column.
const QRect kHintLineStacked(112, 670, 800, 140);
const QRect kWholeDesign(0, 0, 1024, 768);
// Design pixels between neighbouring parts.
constexpr int kGap = 10;

// Text in the heads-up parts stays legible down to this scale (the game's font at 21 px draws
// letters of about 12 px there).
constexpr float kSmallestHudScale = 0.7f;
// The board's cells grow at most this much larger than the heads-up parts' scale.
constexpr float kLargestBoardToHud = 1.25f;
// The pause button is a finger's size (canvas pixels, window pixels on every shape but the
// design's) even where the rest of the heads-up parts are drawn smaller.
constexpr float kSmallestButton = 44.0f;

float pauseScale(float hudScale) {
    return std::max(hudScale, kSmallestButton / kPause.width());
}

bool isModal(LayoutPart part) {
    return part == LayoutPart::Dialog || part == LayoutPart::Menu;
}

float distanceTo(const CanvasRect& r, const CanvasPoint& p) {
    const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
    const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
    return std::sqrt(dx * dx + dy * dy);
}

PlacedPart identity(LayoutPart part, const QRect& source) {
    PlacedPart placed;
    placed.part = part;
    placed.source = source;
    placed.modal = isModal(part);
    return placed;
}

// The part's source drawn at scale with its top-left corner at (left, top) of the canvas.
PlacedPart at(LayoutPart part, const QRect& source, float scale, float left, float top) {
    PlacedPart placed = identity(part, source);
    placed.scale = scale;
    placed.x = left - scale * source.x();
    placed.y = top - scale * source.y();
    return placed;
}

}  // namespace

CanvasRect PlacedPart::onCanvas() const {
    return {x + scale * source.x(), y + scale * source.y(), scale * source.width(),
            scale * source.height()};
}

CanvasPoint PlacedPart::toCanvas(const CanvasPoint& design) const {
    return {x + scale * design.x, y + scale * design.y};
}

CanvasPoint PlacedPart::toDesign(const CanvasPoint& canvas) const {
    return {(canvas.x - x) / scale, (canvas.y - y) / scale};
}

LayoutShape ScreenLayout::shapeOf(float windowWidth, float windowHeight) {
    if (!(windowWidth > 0.0f) || !(windowHeight > 0.0f)) {
        return LayoutShape::Design;
    }
    const float ratio = windowWidth / windowHeight;
    if (ratio > kDesignRatioHigh) {
        return LayoutShape::Wide;
    }
    return ratio < kDesignRatioLow ? LayoutShape::Tall : LayoutShape::Design;
}

void ScreenLayout::arrange(float windowWidth, float windowHeight, const QRect& field) {
    shape_ = shapeOf(windowWidth, windowHeight);
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    if (shape_ == LayoutShape::Design) {
        canvasWidth_ = kDesignWidth;
        canvasHeight_ = kDesignHeight;
    } else {
        canvasWidth_ = std::max(1.0f, std::round(windowWidth));
        canvasHeight_ = std::max(1.0f, std::round(windowHeight));
    }
    field_ = field;
    arrangeParts();
}

void ScreenLayout::setField(const QRect& field) {
    field_ = field;
    arrangeParts();
}

float ScreenLayout::windowScale() const {
    if (shape_ != LayoutShape::Design) {
        return 1.0f;
    }
    return std::min(windowWidth_ / kDesignWidth, windowHeight_ / kDesignHeight);
}

void ScreenLayout::arrangeParts() {
    const QRect sources[kLayoutPartCount] = {kWholeDesign, kWholeDesign, field_,       kTimeBar,
                                             kClockBar,    kCounters,    kTargets,     kToolBar,
                                             kPause,       kHintLine,    kWholeDesign, kWholeDesign,
                                             kWholeDesign, kWholeDesign};
    for (int i = 0; i < kLayoutPartCount; ++i) {
        fixed_[i] = identity(static_cast<LayoutPart>(i), sources[i]);
    }
    hudScale_ = 1.0f;
    if (shape_ == LayoutShape::Wide) {
        arrangeWide();
    } else if (shape_ == LayoutShape::Tall) {
        arrangeTall();
    }
    // A finger held through a turn of the device goes on in its part where that part now is, so
    // a chain being drawn follows the moved board.
    if (touchHeld_) {
        touchPart_ = placementOf(touchPart_.part, touchPart_.source);
    }
}

// Sideways: the board fills the height; the time and the counters stand in a column on its left,
// the targets, the tool bar and the pause button in one on its right.
void ScreenLayout::arrangeWide() {
    const float w = canvasWidth_;
    const float h = canvasHeight_;
    const float margin = std::max(4.0f, 0.02f * h);
    const float leftHeight = kTimeBar.height() + kGap + kCounters.height();
    hudScale_ =
        std::min(std::max(kSmallestHudScale, h / kDesignHeight), (h - 2 * margin) / leftHeight);
    const float s = hudScale_;
    const float pause = pauseScale(s);
    const float leftWidth = s * kCounters.width();
    const float toolsWidth = std::max(s * kToolBar.width(), pause * kPause.width());
    const float rightWidth = s * (kTargets.width() + kGap) + toolsWidth;

    const float areaLeft = margin + leftWidth + margin;
    const float areaWidth = std::max(1.0f, w - areaLeft - margin - rightWidth - margin);
    const float areaHeight = h - 2 * margin;
    const float board = boardScale(areaWidth, areaHeight);
    const float boardWidth = board * field_.width();
    const float boardLeft = areaLeft + (areaWidth - boardWidth) / 2;
    const float boardTop = margin + (areaHeight - board * field_.height()) / 2;
    fixed_[int(LayoutPart::Board)] = at(LayoutPart::Board, field_, board, boardLeft, boardTop);

    // The columns keep to the board rather than to the window's edges.
    const float left = std::max(margin, boardLeft - margin - leftWidth);
    // The columns start level with the board's top where they fit below it.
    const float top = std::max(margin, std::min(boardTop, h - margin - s * leftHeight));
    const float barsWidth = s * (kTimeBar.width() + kGap + kClockBar.width());
    const float barsLeft = left + (leftWidth - barsWidth) / 2;
    fixed_[int(LayoutPart::TimeBar)] = at(LayoutPart::TimeBar, kTimeBar, s, barsLeft, top);
    fixed_[int(LayoutPart::ClockBar)] =
        at(LayoutPart::ClockBar, kClockBar, s, barsLeft + s * (kTimeBar.width() + kGap), top);
    fixed_[int(LayoutPart::Counters)] =
        at(LayoutPart::Counters, kCounters, s, left, top + s * (kTimeBar.height() + kGap));

    const float right = std::min(w - margin - rightWidth, boardLeft + boardWidth + margin);
    fixed_[int(LayoutPart::Targets)] = at(LayoutPart::Targets, kTargets, s, right, top);
    const float toolsLeft = right + s * (kTargets.width() + kGap);
    fixed_[int(LayoutPart::Pause)] = at(LayoutPart::Pause, kPause, pause,
                                        toolsLeft + (toolsWidth - pause * kPause.width()) / 2, top);
    fixed_[int(LayoutPart::ToolBar)] =
        at(LayoutPart::ToolBar, kToolBar, s, toolsLeft + (toolsWidth - s * kToolBar.width()) / 2,
           top + pause * kPause.height() + s * kGap);
    // The hint line stands at the foot of the right column, under the tool bar, since the board
    // takes the whole height; it starts at the column and is shown as far as the window goes.
    fixed_[int(LayoutPart::HintLine)] = at(LayoutPart::HintLine, kHintLineStacked, s, right,
                                           h - margin - s * kHintLineStacked.height());
}

// Upright: the heads-up parts stand in one band across the top, the board under it as wide as the
// window allows, low enough for the thumb of the hand that holds the phone.
void ScreenLayout::arrangeTall() {
    const float w = canvasWidth_;
    const float h = canvasHeight_;
    const float margin = std::max(4.0f, 0.02f * w);
    const QRect* band[] = {&kTimeBar, &kClockBar, &kCounters, &kTargets, &kToolBar, &kPause};
    const LayoutPart parts[] = {LayoutPart::TimeBar, LayoutPart::ClockBar, LayoutPart::Counters,
                                LayoutPart::Targets, LayoutPart::ToolBar,  LayoutPart::Pause};
    float bandWidth = -kGap;
    for (const QRect* r : band) {
        bandWidth += r->width() + kGap;
    }
    hudScale_ =
        std::min(std::max(kSmallestHudScale, w / kDesignHeight), (w - 2 * margin) / bandWidth);
    const float s = hudScale_;
    const float bandHeight = s * kTimeBar.height();
    const float hintHeight = s * kHintLine.height();

    const float areaWidth = w - 2 * margin;
    const float areaHeight = std::max(1.0f, h - 4 * margin - bandHeight - hintHeight);
    const float board = boardScale(areaWidth, areaHeight);
    const float boardWidth = board * field_.width();
    const float boardHeight = board * field_.height();
    const float block = bandHeight + margin + hintHeight + margin + boardHeight;
    // What height is left goes mostly above the block, so that the board sits in the thumb's reach.
    const float top = margin + std::max(0.0f, h - 2 * margin - block) * 0.6f;

    // The pause button, last in the band, may be drawn larger than the rest.
    const float scales[] = {s, s, s, s, s, pauseScale(s)};
    const float pauseGrowth = (scales[5] - s) * kPause.width();
    float x = margin + (areaWidth - s * bandWidth - pauseGrowth) / 2;
    for (size_t i = 0; i < 6; ++i) {
        fixed_[int(parts[i])] = at(parts[i], *band[i], scales[i], x, top);
        x += scales[i] * band[i]->width() + s * kGap;
    }
    const float hintTop = top + bandHeight + margin;
    fixed_[int(LayoutPart::HintLine)] =
        at(LayoutPart::HintLine, kHintLine, s, margin + (areaWidth - s * kHintLine.width()) / 2,
           hintTop);
    fixed_[int(LayoutPart::Board)] =
        at(LayoutPart::Board, field_, board, margin + (areaWidth - boardWidth) / 2,
           hintTop + hintHeight + margin);
}

float ScreenLayout::boardScale(float areaWidth, float areaHeight) const {
    const float fit = std::min(areaWidth / std::max(1, field_.width()),
                               areaHeight / std::max(1, field_.height()));
    // A small field on a big window would blow its pictures up past what they are drawn for.
    return std::min(fit, kLargestBoardToHud * hudScale_);
}

PlacedPart ScreenLayout::fitted(LayoutPart part, const QRect& source, const CanvasRect& area,
                                float maxScale, bool modal) const {
    const float fit = std::min(area.width / std::max(1, source.width()),
                               area.height / std::max(1, source.height()));
    const float s = std::min(fit, maxScale);
    PlacedPart placed = at(part, source, s, area.x + (area.width - s * source.width()) / 2,
                           area.y + (area.height - s * source.height()) / 2);
    placed.modal = modal;
    return placed;
}

PlacedPart ScreenLayout::placementOf(LayoutPart part) const {
    return fixed_[int(part)];
}

PlacedPart ScreenLayout::placementOf(LayoutPart part, const QRect& source) const {
    if (shape_ == LayoutShape::Design) {
        return identity(part, source);
    }
    const float w = canvasWidth_;
    const float h = canvasHeight_;
    const float margin = std::max(4.0f, 0.02f * std::min(w, h));
    const CanvasRect area{margin, margin, w - 2 * margin, h - 2 * margin};
    switch (part) {
        case LayoutPart::Backdrop: {
            // Covers the canvas, cropping what overflows, so no picture shows twice.
            const float s =
                std::max(w / std::max(1, source.width()), h / std::max(1, source.height()));
            return at(part, source, s, (w - s * source.width()) / 2, (h - s * source.height()) / 2);
        }
        case LayoutPart::Screen:
            return fitted(part, source, {0, 0, w, h}, 1e9f, false);
        case LayoutPart::Dialog:
        case LayoutPart::Menu:
            return fitted(part, source, area, std::max(1.0f, hudScale_), true);
        case LayoutPart::Balloon:
        case LayoutPart::Banner:
            return fitted(part, source, area, std::max(1.0f, hudScale_), false);
        default: {
            // A fixed part drawn with another rectangle keeps its placement.
            PlacedPart placed = fixed_[int(part)];
            placed.source = source;
            return placed;
        }
    }
}

CanvasPoint ScreenLayout::carry(const CanvasPoint& design, const PlacedPart& from,
                                const PlacedPart& to) {
    return to.toDesign(from.toCanvas(design));
}

void ScreenLayout::beginRepaint() {
    drawing_.clear();
    use(LayoutPart::Screen);
}

void ScreenLayout::endRepaint() {
    std::swap(drawing_, shown_);
    setPlacement(Placement{});
}

void ScreenLayout::use(LayoutPart part) {
    place(part, fixed_[int(part)].source);
}

void ScreenLayout::use(LayoutPart part, const QRect& source) {
    place(part, source);
}

void ScreenLayout::useBalloon(const QRect& source, LayoutPart owner, const QPoint& at) {
    if (shape_ == LayoutShape::Design) {
        place(LayoutPart::Balloon, source);
        return;
    }
    // Above what it points at when there is more room there, else below; never over it.
    PlacedPart placed = placementOf(LayoutPart::Balloon, source);
    const CanvasPoint target =
        fixed_[int(owner)].toCanvas({static_cast<float>(at.x()), static_cast<float>(at.y())});
    const CanvasRect box = placed.onCanvas();
    const float margin = std::max(4.0f, 0.02f * std::min(canvasWidth_, canvasHeight_));
    const float clearance = 0.1f * box.height;
    float top =
        target.y > canvasHeight_ / 2 ? target.y - clearance - box.height : target.y + clearance;
    top = std::clamp(top, margin, std::max(margin, canvasHeight_ - margin - box.height));
    placed.y += top - box.y;
    drawing_.push_back(placed);
    setPlacement(Placement{placed.scale, placed.x, placed.y});
}

void ScreenLayout::place(LayoutPart part, const QRect& source) {
    const PlacedPart placed = placementOf(part, source);
    auto same = [&](const PlacedPart& p) { return p.part == part && p.source == source; };
    drawing_.erase(std::remove_if(drawing_.begin(), drawing_.end(), same), drawing_.end());
    drawing_.push_back(placed);
    setPlacement(Placement{placed.scale, placed.x, placed.y});
}

const PlacedPart* ScreenLayout::partAt(const CanvasPoint& canvas) const {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        if (it->modal) {
            return &*it;
        }
    }
    const PlacedPart* nearest = nullptr;
    float best = 0.0f;
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        if (it->part == LayoutPart::Backdrop || it->part == LayoutPart::Screen) {
            continue;
        }
        const float d = distanceTo(it->onCanvas(), canvas);
        if (nearest == nullptr || d < best) {
            nearest = &*it;
            best = d;
        }
    }
    return nearest;
}

CanvasPoint ScreenLayout::touchToDesign(const CanvasPoint& canvas, bool press) {
    if (press || !touchHeld_) {
        const PlacedPart* part = partAt(canvas);
        touchPart_ = part != nullptr ? *part : placementOf(LayoutPart::Screen, kWholeDesign);
        touchHeld_ = true;
    } else {
        // A finger held while the window turns stays on what it pressed.
        touchPart_ = shownNow(touchPart_);
    }
    return touchPart_.toDesign(canvas);
}

PlacedPart ScreenLayout::shownNow(const PlacedPart& part) const {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        if (it->part == part.part && it->source == part.source) {
            return *it;
        }
    }
    return part;
}

CanvasPoint ScreenLayout::designToCanvas(const CanvasPoint& design) const {
    return designPart(design).toCanvas(design);
}

PlacedPart ScreenLayout::designPart(const CanvasPoint& design) const {
    // The part must be the one a press at the mapped point chooses, or the game would read the
    // touch through another part: the parts holding the point first, then any other whose mapped
    // point a press would give back to it (a point that no part holds, such as a button drawn
    // over the screen without a part of its own).
    auto holds = [&](const PlacedPart& p) {
        const QRect& r = p.source;
        return design.x >= r.x() && design.y >= r.y() && design.x < r.x() + r.width() &&
               design.y < r.y() + r.height();
    };
    auto pressChooses = [&](const PlacedPart& p) { return partAt(p.toCanvas(design)) == &p; };
    const PlacedPart* holder = nullptr;
    for (int pass = 0; pass < 2; ++pass) {
        for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
            if (it->part == LayoutPart::Backdrop || it->part == LayoutPart::Screen ||
                holds(*it) != (pass == 0)) {
                continue;
            }
            if (pressChooses(*it)) {
                return *it;
            }
            if (holder == nullptr && pass == 0) {
                holder = &*it;
            }
        }
    }
    return holder != nullptr ? *holder : placementOf(LayoutPart::Screen, kWholeDesign);
}

void useLayoutPart(LayoutPart part) {
    if (screenLayout != nullptr) {
        screenLayout->use(part);
    }
}

void useLayoutPart(LayoutPart part, const QRect& source) {
    if (screenLayout != nullptr) {
        screenLayout->use(part, source);
    }
}

namespace {

// A repaint may hold another (the menu repaints the scene under it as it slides): the inner one
// hides what was drawn so far, as the outer one did, and only the outer one ends the record.
int repaintDepth = 0;

}  // namespace

ScreenRepaint::ScreenRepaint() {
    hideAllSprites();
    beginTouchTargets();
    if (screenLayout != nullptr) {
        screenLayout->beginRepaint();
    }
    ++repaintDepth;
}

ScreenRepaint::~ScreenRepaint() {
    if (--repaintDepth > 0) {
        return;
    }
    endTouchTargets();
    if (screenLayout != nullptr) {
        screenLayout->endRepaint();
    }
}
