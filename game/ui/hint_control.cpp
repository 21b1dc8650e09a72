// The hint balloons and their manager: queueing balloons, bringing them on screen one at a time,
// drawing and dismissing them.
#include "game/ui/hint_control.h"

#include <algorithm>
#include <cmath>

#include "game/board/qgraphics_scene.h"
#include "game/core/trace.h"
#include "game/display/scaler.h"
#include "game/media/placement.h"
#include "game/media/surface.h"
#include "game/media/text.h"
#include "game/toolkit/painter.h"

namespace {

constexpr double kFadeLimit = 0.9;
constexpr double kFadeStep = 0.05;
constexpr double kOutlineWidth = 2.0;

// Balloon layout in design pixels, scaled when drawn.
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 6;
constexpr int kHeadingHeight = 26;
constexpr int kGap = 4;
constexpr int kImageSize = 64;
// The balloon picture is a body over room for a speech tail: the body ends at row 248 of its 280
// rows, at any size it is stretched to. Texts and pictures are laid out in the body.
constexpr int kBodyRows = 248;
constexpr int kPictureRows = 280;
// The heading stands out from the white body by its colour.
constexpr unsigned char kHeadingRed = 255;
constexpr unsigned char kHeadingGreen = 200;
constexpr unsigned char kHeadingBlue = 40;
// The tail starts this far inside the body's edge, so that it covers the outline where it joins,
// and leaves the body no nearer than its rounded corners.
constexpr int kTailOverlap = 4;
constexpr int kCornerRadius = 18;
constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;
// The label pool centres on any code but 1 and 2.
constexpr int kAlignCentre = 0;
// Passed on as the size argument, which the label pool does not read.
constexpr int kTextSize = 21;
// The parts a balloon may point into, the heads-up parts before the board they surround.
constexpr LayoutPart kPointedParts[] = {
    LayoutPart::TimeBar, LayoutPart::ClockBar, LayoutPart::Counters, LayoutPart::Targets,
    LayoutPart::ToolBar, LayoutPart::Pause,    LayoutPart::HintLine, LayoutPart::Board};

void drawHeading(std::string const& heading, QRect const& box) {
    SDL_Color colour;
    colour.r = kHeadingRed;
    colour.g = kHeadingGreen;
    colour.b = kHeadingBlue;
    SDL_DrawString(box.x(), box.y(), box.width(), box.height(), heading.c_str(), kAlignCentre,
                   kAlignCentre, kTextSize, colour);
}

}  // namespace

HintPainter::HintPainter(HintInfo const& info, HintPictures& pictures)
    : pixmap(pictures.picture(HintPictures::kBalloonName)
                 .scaled(int(info.size.width() * scaler->xScale),
                         int(info.size.height() * scaler->yScale))),
      pos(info.pos),
      markup(parseHintMarkup(info.text)),
      hasPointer(info.hasPointer),
      pointer(info.pointer) {
    if (hasPointer) {
        tail = pictures.picture(HintPictures::kTailName);
    }
    if (!markup.rightImage.empty()) {
        rightImage = pictures.picture(markup.rightImage);
    }
    if (!markup.centreImage.empty()) {
        centreImage = pictures.picture(markup.centreImage);
    }
}

QRect HintPainter::rect() const {
    return QRect(QPoint(int(pos.x() * scaler->xScale), int(pos.y() * scaler->yScale)),
                 pixmap.size());
}

QRect HintPainter::body() const {
    const QRect r = rect();
    return QRect(r.x(), r.y(), r.width(), r.height() * kBodyRows / kPictureRows);
}

LayoutPart HintPainter::pointedPart() const {
    if (screenLayout == nullptr) {
        return LayoutPart::Screen;
    }
    for (LayoutPart part : kPointedParts) {
        const QRect& source = screenLayout->placementOf(part).source;
        if (source.contains(pointer)) {
            return part;
        }
    }
    return LayoutPart::Screen;
}

CanvasPoint HintPainter::tailTarget() const {
    const CanvasPoint at{static_cast<float>(pointer.x()), static_cast<float>(pointer.y())};
    if (screenLayout == nullptr) {
        return at;
    }
    const LayoutPart owner = pointedPart();
    const PlacedPart from = owner == LayoutPart::Screen
                                ? screenLayout->placementOf(owner, QRect(0, 0, 1024, 768))
                                : screenLayout->placementOf(owner);
    return ScreenLayout::carry(at, from, placed);
}

void HintPainter::paint(QPainter& painter) {
    if (opacity < kFadeLimit) {
        opacity += kFadeStep;
    }
    const QRect r = rect();
    // Kept clear of what it points at; the tail is then drawn to where that shows.
    if (screenLayout != nullptr) {
        if (hasPointer) {
            screenLayout->useBalloon(r, pointedPart(), pointer);
        } else {
            screenLayout->use(LayoutPart::Balloon, r);
        }
    }
    const Placement& now = currentPlacement();
    placed = PlacedPart{};
    placed.part = LayoutPart::Balloon;
    placed.source = r;
    placed.scale = now.scale;
    placed.x = now.x;
    placed.y = now.y;
    painter.setOpacity(opacity);
    painter.drawPixmap(r, pixmap);
    if (hasPointer) {
        drawTail(body());
    }
    drawContents(painter, r);
    painter.setPen(QPen(QColor(qRgb(255, 255, 0)), kOutlineWidth));
    painter.setBrush(QBrush());
    painter.drawRect(r);
}

// From the point of the body nearest the target (its rounded corners kept out), the tail leaves
// through the edge it meets first, facing the target.
void HintPainter::drawTail(QRect const& body) const {
    SDL_Surface* picture = tail.image();
    if (picture == nullptr) {
        return;
    }
    const CanvasPoint end = tailTarget();
    const double targetX = end.x * scaler->xScale;
    const double targetY = end.y * scaler->yScale;
    const double inset =
        std::min({double(scaler->X(kCornerRadius)), body.width() / 2.0, body.height() / 2.0});
    const double left = body.x() + inset;
    const double right = body.x() + body.width() - inset;
    const double top = body.y() + inset;
    const double bottom = body.y() + body.height() - inset;
    const double fromX = std::clamp(targetX, left, right);
    const double fromY = std::clamp(targetY, top, bottom);
    double dx = targetX - fromX;
    double dy = targetY - fromY;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance < 1.0) {
        return;  // the target lies under the balloon: nothing to point at
    }
    dx /= distance;
    dy /= distance;
    // Distance along the direction to the body's edge.
    const double toEdgeX = dx > 0   ? (body.x() + body.width() - fromX) / dx
                           : dx < 0 ? (body.x() - fromX) / dx
                                    : 1e9;
    const double toEdgeY = dy > 0   ? (body.y() + body.height() - fromY) / dy
                           : dy < 0 ? (body.y() - fromY) / dy
                                    : 1e9;
    const double base = std::min(toEdgeX, toEdgeY) - scaler->X(kTailOverlap);
    // The tail is as long as the way to what it names, so that it ends there on every shape.
    const int length = std::max(1, int(std::lround(distance - base)));
    const int thickness = scaler->Y(tail.height());
    const double centreX = fromX + dx * (base + 0.5 * length);
    const double centreY = fromY + dy * (base + 0.5 * length);
    SDL_Rect source;
    source.w = static_cast<uint16_t>(picture->w);
    source.h = static_cast<uint16_t>(picture->h);
    SDL_Rect target;
    target.w = static_cast<uint16_t>(length);
    target.h = static_cast<uint16_t>(thickness);
    target.x = static_cast<int16_t>(std::lround(centreX - 0.5 * length));
    target.y = static_cast<int16_t>(std::lround(centreY - 0.5 * thickness));
    const float angle = static_cast<float>(std::atan2(dy, dx) * kRadiansToDegrees);
    SDL_BlitSurfaceWithRotation(picture, &source, nullptr, &target, angle);
}

// Heading across the top; under it the body, word-wrapped beside the right picture and above the
// centred one; all within the balloon's body, above its tail.
void HintPainter::drawContents(QPainter& painter, QRect const& balloon) const {
    const QRect r(balloon.x(), balloon.y(), balloon.width(),
                  balloon.height() * kBodyRows / kPictureRows);
    const int padX = scaler->X(kPaddingX);
    const int padY = scaler->Y(kPaddingY);
    const int gap = scaler->Y(kGap);
    const QSize image(scaler->X(kImageSize), scaler->Y(kImageSize));
    const int left = r.x() + padX;
    const int width = r.width() - 2 * padX;
    const int headingHeight = markup.heading.empty() ? 0 : scaler->Y(kHeadingHeight);
    if (headingHeight > 0) {
        drawHeading(markup.heading, QRect(left, r.y() + padY, width, headingHeight));
    }
    const int bodyTop = r.y() + padY + headingHeight + (headingHeight > 0 ? gap : 0);
    int bodyWidth = width;
    if (!markup.rightImage.empty()) {
        const int imageX = r.x() + r.width() - padX - image.width();
        painter.drawPixmap(QRect(QPoint(imageX, bodyTop), image), rightImage);
        bodyWidth -= image.width() + padX;
    }
    int bodyBottom = r.y() + r.height() - padY;
    if (!markup.centreImage.empty()) {
        bodyBottom -= image.height() + gap;
        const QPoint at(r.x() + (r.width() - image.width()) / 2, bodyBottom + gap);
        painter.drawPixmap(QRect(at, image), centreImage);
    }
    if (!markup.body.empty() && bodyWidth > 0 && bodyBottom > bodyTop) {
        painter.drawTextCore(markup.body, QPoint(left, bodyTop),
                             QSize(bodyWidth, bodyBottom - bodyTop), 0, 0);
    }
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
        queue.push_back(new HintPainter(info, pictures));
    }
}

int HintControl::execute() {
    if (shown.empty() && !queue.empty()) {
        shown.push_back(queue.front());
        queue.pop_front();
        showing = true;
        traceEvent("hint", {traceText("key", shown.back()->key.c_str())});
    }
    return shown.empty() ? 0 : 1;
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
