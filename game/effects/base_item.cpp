// Popup ageing and painting: pictures drift and fade, texts wait out their delay first.
#include "game/effects/base_item.h"

#include "game/display/game_stock.h"

BaseItem::BaseItem(double opacity, int lifetime)
    : opacity(opacity),
      // An item without lifetime ends at its first advance and never fades.
      fadeStep(lifetime > 0 ? opacity / lifetime : 0.0),
      lifetime(lifetime) {}

bool BaseItem::age() {
    if (lifetime <= 0) {
        return false;
    }
    --lifetime;
    opacity -= fadeStep;
    return true;
}

PixmapItem::PixmapItem(int x, int y, int dx, int dy, const QPixmap& pixmap, int lifetime)
    : BaseItem(1.0, lifetime), x(x), y(y), dx(dx), dy(dy), pixmap(pixmap) {}

bool PixmapItem::advance() {
    if (!age()) {
        return false;
    }
    x += dx;
    y += dy;
    return true;
}

void BaseItem::usePart() const {
    useLayoutPart(part);
}

void PixmapItem::paint(QPainter& painter) {
    usePart();
    painter.setOpacity(opacity);
    // A fresh depth puts the picture above whatever was painted since its earlier blit.
    pixmap.resetZOrderFlag();
    painter.drawPixmap(x, y, pixmap);
}

TextItem::TextItem(const QRect& box, const std::string& text, int flags, const QFont& font,
                   const QColor& colour, double opacity, int delay, int lifetime, int dx, int dy,
                   int kind)
    : BaseItem(opacity, lifetime),
      box(box),
      text(text),
      flags(flags),
      font(font),
      colour(colour),
      delay(delay),
      dx(dx),
      dy(dy),
      kind(kind) {}

bool TextItem::advance() {
    // A negative delay counts as none: counting it down would never end.
    if (delay > 0) {
        --delay;
        return true;
    }
    if (!age()) {
        return false;
    }
    box.moveTo(box.x() + dx, box.y() + dy);
    return true;
}

namespace {

// Each picture is drawn at the size its corner offset implies, whatever the file's own size, so
// that the text lands where the picture was laid out for it.
struct KindPicture {
    int kind;
    int image;  // stock picture number
    int left;   // offset of the picture's corner from the box centre
    int up;
    int width;
    int height;
};

const KindPicture kKindPictures[] = {
    {TextItem::Bubble, 2, 21, 21, 42, 42},
    {TextItem::Star, 3, 60, 57, 120, 114},
    {TextItem::Balloon, 6, 45, 65, 90, 130},
};

}  // namespace

void TextItem::paint(QPainter& painter) {
    usePart();
    for (const KindPicture& k : kKindPictures) {
        if (k.kind != kind) {
            continue;
        }
        const QPixmap* picture = gameStock != nullptr ? gameStock->getImage(k.image) : nullptr;
        if (picture != nullptr) {
            painter.drawPixmap(QRect(box.x() + box.width() / 2 - k.left,
                                     box.y() + box.height() / 2 - k.up, k.width, k.height),
                               *picture);
        }
    }
    painter.setOpacity(opacity);
    painter.setFont(font);
    painter.setPen(QPen(colour, 1.0));
    if (kind != Star) {
        painter.drawText(box, flags, text);
    }
}
