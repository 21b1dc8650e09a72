// The hint balloons and their manager: queueing balloons, bringing them on screen one at a time,
// drawing and dismissing them.
#include "game/ui/hint_control.h"

#include "game/board/qgraphics_scene.h"
#include "game/core/trace.h"
#include "game/display/scaler.h"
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
// The balloon picture is a body over a speech tail: the body ends at row 248 of its 280 rows, at
// any size it is stretched to. Texts and pictures are laid out in the body.
constexpr int kBodyRows = 248;
constexpr int kPictureRows = 280;
// The heading stands out from the white body by its colour.
constexpr unsigned char kHeadingRed = 255;
constexpr unsigned char kHeadingGreen = 200;
constexpr unsigned char kHeadingBlue = 40;
// The label pool centres on any code but 1 and 2.
constexpr int kAlignCentre = 0;
// Passed on as the size argument, which the label pool does not read.
constexpr int kTextSize = 21;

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
      markup(parseHintMarkup(info.text)) {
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

void HintPainter::paint(QPainter& painter) {
    if (opacity < kFadeLimit) {
        opacity += kFadeStep;
    }
    const QRect r = rect();
    painter.setOpacity(opacity);
    painter.drawPixmap(r, pixmap);
    drawContents(painter, r);
    painter.setPen(QPen(QColor(qRgb(255, 255, 0)), kOutlineWidth));
    painter.setBrush(QBrush());
    painter.drawRect(r);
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
