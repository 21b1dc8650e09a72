// The help screen: its framed panel, the two instruction pages with the item and target pictures,
// and the page and back buttons.
#include "game/ui/help_widget.h"

#include "game/core/sound_ids.h"
#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/sound/game_sound.h"
#include "game/targets/game_target.h"
#include "game/toolkit/buttons.h"
#include "game/toolkit/painter.h"
#include "game/ui/menu_widget.h"

namespace {

constexpr int kAlignLeft = Qt::AlignLeft;
constexpr int kAlignCentre = Qt::AlignHCenter | Qt::AlignVCenter;

int X(int v) {
    return scaler->X(v);
}

int Y(int v) {
    return scaler->Y(v);
}

// A picture on the panel. The board may have drawn the same picture earlier in this frame (help
// opened over a game), which fixed its depth under the panel: a fresh depth puts it on top.
void drawOnPanel(QPainter& painter, const QPixmap& picture, const QRect& box) {
    picture.resetZOrderFlag();
    painter.drawPixmap(box, picture);
}

// A line or paragraph of a page, left-aligned in its box (design pixels from the screen's corner).
struct TextRow {
    int x, y, width, height;
    const char* text;
};

const TextRow kHowToPlayRows[] = {
    {20, 2, 300, 40, "How to play :"},
    {20, 40, 740, 160,
     "Collect fruits on field by linking them into chains of three or more fruits. To do this, Tap "
     "one fruit and drag over the surrounding fruits of the same color, release when the fruits "
     "are connected, the connected chain will disappear after releasing.You get corresponding "
     "score after a fruit chain disappeared."},
    {20, 196, 740, 60,
     "Do not release until the whole chain is connected, if you want to cancel current "
     "connection, just move over the fruits back."},
    {20, 254, 740, 48, "These fruits are common fruits."},
    {20, 364, 740, 48,
     "This fruit is a special one, it can be used as a place holder for any fruit."},
};

const TextRow kTargetRows[] = {
    {20, 5, 300, 40, "Targets :"},
    {20, 36, 740, 120,
     "There are several targets of each level, they are initially empty, will be filled when you "
     "are collecting fruit chains of corresponding type. A filled target will disappear when it "
     "is filled, you win a level when all of its targets have been filled."},
    {80, 140, 740, 80,
     "Simple targets are the easiest to remove. Just collect any chains and fill the targets, they "
     "are not limited to color or length of chains."},
    {80, 210, 740, 80,
     "Numeric targets have a number in the middle, this number indicates the minimum length of "
     "chains you have to collect in order to fill such target."},
    {80, 280, 740, 80,
     "Color targets are filled when you are collecting chains of corresponding color."},
    {80, 360, 740, 100,
     "Fall targets are not supposed to be filled. Instead, fall items appear on the field, they "
     "can't be connected into chains, you have to let them reach to the most bottom line of the "
     "field. Once a fall item reach there, it disappears with corresponding target."},
};

// Each target kind's picture, 56 x 56 at (20, y) beside its paragraph.
const struct {
    QPixmap* (*picture)();
    int y;
} kTargetPictures[] = {
    {GameBasicTarget::onPixmap, 150},
    {GameNumberTarget::onPixmap, 214},
    {GameColorTarget::onPixmap, 290},
    {GameFallTarget::onPixmap, 354},
};

template <size_t N>
void drawRows(QPainter& painter, int x, int y, const TextRow (&rows)[N]) {
    for (const TextRow& row : rows) {
        painter.drawText(x + X(row.x), y + Y(row.y), X(row.width), Y(row.height), kAlignLeft,
                         QObject::tr(row.text));
    }
}

}  // namespace

HelpWidget::HelpWidget(MenuWidget* menu, QWidget* parent)
    : QWidget(parent),
      backButton(own(new QButton(this))),
      menu(menu),
      pageButton(own(new QPageButton(this))),
      panelImage("images/panel-help.png") {
    pageButton->setPixmap("images/right.png");
    pageButton->setPixmap2("images/left.png");
}

void HelpWidget::setGeometory(int x, int y, int w, int h) {
    QWidget::setGeometory(x, y, w, h);
    backButton->setGeometory(x + X(312), y + Y(458), X(200), Y(62));
    pageButton->setGeometory(x + X(748), y + Y(16), X(62), Y(62));
}

void HelpWidget::setBackButtonPixmap(std::string const& path) {
    backButton->setPixmap(path);
}

void HelpWidget::paintFrame(QPainter& painter) const {
    painter.drawPixmap(geometry, panelImage);
    const QColor border(qRgb(0xFF, 0xD4, 0x00));
    painter.setBrush(border);
    painter.setPen(QPen(border, 1.0));
    painter.drawRoundedRect(geometry, 12.0, 12.0);
    painter.setBrush(QColor(qRgb(0x00, 0xB1, 0xCC)));
    painter.drawRoundedRect(x() + 7, y() + 7, width() - 14, height() - 14, 4.0, 4.0);
}

void HelpWidget::paintHowToPlay(QPainter& painter) const {
    const int x = this->x();
    const int y = this->y();
    drawRows(painter, x, y, kHowToPlayRows);
    if (gameStock) {
        for (size_t i = 0; i < gameStock->items.size() && i < GameStock::kItemCount; ++i) {
            const QPixmap& item = gameStock->items[i];
            drawOnPanel(
                painter, item,
                QRect(QPoint(x + X(20) + static_cast<int>(i) * X(64), y + Y(292)), item.size()));
        }
        const QPixmap& joker = gameStock->jokerItem;
        drawOnPanel(painter, joker, QRect(QPoint(x + X(20), y + Y(416)), joker.size()));
    }
}

void HelpWidget::paintTargets(QPainter& painter) const {
    const int x = this->x();
    const int y = this->y();
    drawRows(painter, x, y, kTargetRows);
    for (const auto& target : kTargetPictures) {
        if (const QPixmap* picture = target.picture()) {
            drawOnPanel(painter, *picture, QRect(x + X(20), y + Y(target.y), X(56), Y(56)));
        }
    }
    // The numeric target's number, over its picture.
    painter.drawText(x + X(22), y + Y(218), X(56), Y(56), kAlignCentre, "7");
}

void HelpWidget::paint(QPainter& painter) {
    paintFrame(painter);
    if (helpPage == HowToPlay) {
        paintHowToPlay(painter);
    } else if (helpPage == Targets) {
        paintTargets(painter);
    }
    pageButton->paint(painter);
    backButton->paint(painter);
}

void HelpWidget::mousePressEvent(QMouseEvent const& event) {
    const QPoint p(event.x, event.y);
    if (backButton->contains(p)) {
        if (sndEngine) {
            sndEngine->playSound(sound_id::kUnblock);
        }
        if (menu) {
            menu->setCurrentIndex(0);
        }
    }
    if (pageButton->contains(p)) {
        if (sndEngine) {
            sndEngine->playSound(sound_id::kUnblock);
        }
        if (helpPage == HowToPlay || helpPage == Targets) {
            helpPage = helpPage == HowToPlay ? Targets : HowToPlay;
            pageButton->setPageIndex(helpPage);
        }
    }
}
