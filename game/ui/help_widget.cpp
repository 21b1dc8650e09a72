// The help screen: its framed panel, the two instruction pages with the item and target pictures,
// and the page and back buttons.
#include "game/ui/help_widget.h"

#include <iterator>

#include "game/core/sound_ids.h"
#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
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

// A box on the panel, in design pixels from its corner.
struct Box {
    int x, y, width, height;
};

// Entry i is drawn in box i of howToPlay, so a new text needs a box in kDesignHelp and in
// kNarrowHelp; kRoomyHelp copies the design's. A box left out of an initializer is all zeros and
// gives its text no room.
const char* const kHowToPlayTexts[] = {
    "How to play :",
    ("Collect fruits on field by linking them into chains of three or more fruits. To do this, Tap "
     "one fruit and drag over the surrounding fruits of the same color, release when the fruits "
     "are connected, the connected chain will disappear after releasing.You get corresponding "
     "score after a fruit chain disappeared."),
    ("Do not release until the whole chain is connected, if you want to cancel current "
     "connection, just move over the fruits back."),
    "These fruits are common fruits.",
    "This fruit is a special one, it can be used as a place holder for any fruit.",
};
constexpr size_t kHowToPlayCount = std::size(kHowToPlayTexts);

// The first two entries are the heading and the introduction. The other four follow the order of
// kTargetPictures, so picture i belongs to text i + 2: picture 1, the numeric target, stands
// beside text 3.
const char* const kTargetTexts[] = {
    "Targets :",
    ("There are several targets of each level, they are initially empty, will be filled when you "
     "are collecting fruit chains of corresponding type. A filled target will disappear when it "
     "is filled, you win a level when all of its targets have been filled."),
    ("Simple targets are the easiest to remove. Just collect any chains and fill the targets, they "
     "are not limited to color or length of chains."),
    ("Numeric targets have a number in the middle, this number indicates the minimum length of "
     "chains you have to collect in order to fill such target."),
    "Color targets are filled when you are collecting chains of corresponding color.",
    ("Fall targets are not supposed to be filled. Instead, fall items appear on the field, they "
     "can't be connected into chains, you have to let them reach to the most bottom line of the "
     "field. Once a fall item reach there, it disappears with corresponding target."),
};
constexpr size_t kTargetCount = std::size(kTargetTexts);

// Each target kind's picture, beside its paragraph; the numeric one gets its number over it.
QPixmap* (*const kTargetPictures[])() = {GameBasicTarget::onPixmap, GameNumberTarget::onPixmap,
                                         GameColorTarget::onPixmap, GameFallTarget::onPixmap};
// An index into kTargetPictures, which must change with it if that array is reordered.
constexpr size_t kNumericTarget = 1;

// One arrangement of the two pages on the panel.
struct HelpLayout {
    int width, height;  // the panel
    Box howToPlay[kHowToPlayCount];
    int itemsY;  // the row of common fruits
    int jokerY;
    Box targets[kTargetCount];
    // Only the top is kept for each picture. paintTargets puts them all at x 20 and 56 wide, so
    // they end at 76, which is why the paragraphs beside them start at 80 or 84.
    int targetPictureY[std::size(kTargetPictures)];
    Box back;
    Box page;
};

// The design's: one wide panel.
const HelpLayout kDesignHelp = {
    824,
    540,
    {{20, 2, 300, 40},
     {20, 40, 740, 160},
     {20, 196, 740, 60},
     {20, 254, 740, 48},
     {20, 364, 740, 48}},
    292,
    416,
    {{20, 5, 300, 40},
     {20, 36, 740, 120},
     {80, 140, 740, 80},
     {80, 210, 740, 80},
     {80, 280, 740, 80},
     {80, 360, 740, 100}},
    {150, 214, 290, 354},
    {312, 458, 200, 62},
    {748, 16, 62, 62},
};

// The same panel with buttons a finger can hit where the window shows it at about two thirds.
HelpLayout roomyHelp() {
    // Starts from a copy, so a change to the design's texts or picture rows shows up here too;
    // only the two button boxes differ. The back button grows from 62 to 72 high and still ends at
    // 456 + 72 = 528, inside the 540 of the panel.
    HelpLayout layout = kDesignHelp;
    layout.back = {312, 456, 200, 72};
    layout.page = {740, 10, 72, 72};
    return layout;
}
// Built at start-up from kDesignHelp, which must stay defined above it in this file to be ready
// first.
const HelpLayout kRoomyHelp = roomyHelp();

// Upright phones: the text reflowed in a narrow, tall panel, both buttons at its foot.
const HelpLayout kNarrowHelp = {
    480,
    750,
    {{20, 8, 300, 40},
     {20, 48, 440, 180},
     {20, 232, 440, 72},
     {20, 308, 440, 36},
     {20, 420, 440, 52}},
    352,
    480,
    {{20, 8, 300, 40},
     {20, 48, 440, 140},
     {84, 196, 376, 96},
     {84, 300, 376, 96},
     {84, 404, 376, 72},
     {84, 484, 376, 160}},
    {216, 320, 412, 536},
    {60, 664, 200, 72},
    {348, 664, 72, 72},
};

// Text smaller than this share of the design's would not read on the window.
constexpr float kSmallestTextScale = 0.66f;

// boxes and texts are read side by side by index, so both must hold at least count entries.
void drawRows(QPainter& painter, const QPoint& corner, const Box* boxes, const char* const* texts,
              size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Box& box = boxes[i];
        painter.drawText(corner.x() + X(box.x), corner.y() + Y(box.y), X(box.width), Y(box.height),
                         kAlignLeft, QObject::tr(texts[i]));
    }
}

// The corner is added as it stands and only the box's own numbers are scaled. The result is in the
// same coordinates as the panel's geometry, not relative to the panel.
QRect onPanel(const QPoint& corner, const Box& box) {
    return QRect(corner.x() + X(box.x), corner.y() + Y(box.y), X(box.width), Y(box.height));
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

// w and h do not last: arrange() replaces them with the size of the chosen layout. The requested
// corner is kept apart from the geometry because the narrow layout moves the panel, and a later
// wide one has to find its way back.
void HelpWidget::setGeometory(int x, int y, int w, int h) {
    QWidget::setGeometory(x, y, w, h);
    corner_ = QPoint(x, y);
    arrange();
}

namespace {

// Wide has no case of its own and gets the design's layout, as Design does.
const HelpLayout& layoutOf(HelpWidget::Arrangement arrangement) {
    switch (arrangement) {
        case HelpWidget::Roomy:
            return kRoomyHelp;
        case HelpWidget::Narrow:
            return kNarrowHelp;
        default:
            return kDesignHelp;
    }
}

}  // namespace

HelpWidget::Arrangement HelpWidget::arrangementFor(const QPoint& corner) {
    if (screenLayout == nullptr || screenLayout->shape() == LayoutShape::Design) {
        return Design;
    }
    // The test always measures the roomy panel at the requested corner, not the panel as it is
    // now. The answer therefore does not depend on the arrangement before it. A scale of 0.7 gives
    // Roomy, 0.6 gives Narrow.
    const QRect roomy(corner, QSize(X(kRoomyHelp.width), Y(kRoomyHelp.height)));
    const float scale = screenLayout->placementOf(LayoutPart::Menu, roomy).scale;
    return scale >= kSmallestTextScale ? Roomy : Narrow;
}

void HelpWidget::arrange() {
    arrangement_ = arrangementFor(corner_);
    const HelpLayout& chosen = layoutOf(arrangement_);
    // The tall panel starts at the top, so that no picture on it lies below the design's height.
    const QPoint corner =
        arrangement_ == Narrow ? QPoint((scaler->width - X(chosen.width)) / 2, 0) : corner_;
    // The base class is named on purpose: this class's own setGeometory would overwrite corner_
    // with the moved corner and call arrange() again without end.
    QWidget::setGeometory(corner.x(), corner.y(), X(chosen.width), Y(chosen.height));
    backButton->geometry = onPanel(corner, chosen.back);
    pageButton->geometry = onPanel(corner, chosen.page);
}

void HelpWidget::setBackButtonPixmap(std::string const& path) {
    backButton->setPixmap(path);
}

void HelpWidget::paintFrame(QPainter& painter) const {
    painter.drawPixmap(geometry, panelImage);
    const QColor border(qRgb(0xFF, 0xD4, 0x00));
    // The border is a filled yellow shape with a blue one laid over it, inset by 7 on each side
    // (hence 14 off the width and height), so the order of the two matters.
    painter.setBrush(border);
    painter.setPen(QPen(border, 1.0));
    painter.drawRoundedRect(geometry, 12.0, 12.0);
    painter.setBrush(QColor(qRgb(0x00, 0xB1, 0xCC)));
    painter.drawRoundedRect(x() + 7, y() + 7, width() - 14, height() - 14, 4.0, 4.0);
}

void HelpWidget::paintHowToPlay(QPainter& painter) const {
    const HelpLayout& chosen = layoutOf(arrangement_);
    // Taken from the geometry, not from corner_, because arrange() may have centred the panel
    // elsewhere.
    const QPoint corner = geometry.topLeft();
    drawRows(painter, corner, chosen.howToPlay, kHowToPlayTexts, kHowToPlayCount);
    // Without a stock the page still shows its texts, only without the fruit pictures.
    if (gameStock) {
        // Bounded by the list's real size as well as kItemCount, so a list that is short or empty
        // is not read past its end.
        for (size_t i = 0; i < gameStock->items.size() && i < GameStock::kItemCount; ++i) {
            const QPixmap& item = gameStock->items[i];
            const QPoint at(corner.x() + X(20) + static_cast<int>(i) * X(64),
                            corner.y() + Y(chosen.itemsY));
            drawOnPanel(painter, item, QRect(at, item.size()));
        }
        const QPixmap& joker = gameStock->jokerItem;
        drawOnPanel(painter, joker,
                    QRect(QPoint(corner.x() + X(20), corner.y() + Y(chosen.jokerY)), joker.size()));
    }
}

void HelpWidget::paintTargets(QPainter& painter) const {
    const HelpLayout& chosen = layoutOf(arrangement_);
    const QPoint corner = geometry.topLeft();
    drawRows(painter, corner, chosen.targets, kTargetTexts, kTargetCount);
    for (size_t i = 0; i < std::size(kTargetPictures); ++i) {
        const int top = corner.y() + Y(chosen.targetPictureY[i]);
        // A kind without a picture is skipped, but its paragraph is already drawn and the numeric
        // one still gets its number.
        if (const QPixmap* picture = kTargetPictures[i]()) {
            drawOnPanel(painter, *picture, QRect(corner.x() + X(20), top, X(56), Y(56)));
        }
        if (i == kNumericTarget) {
            // Drawn after the picture so that it lies on top, in a box of the same size moved 2
            // right and 4 down.
            painter.drawText(corner.x() + X(22), top + Y(4), X(56), Y(56), kAlignCentre, "7");
        }
    }
}

void HelpWidget::paint(QPainter& painter) {
    // Must come first: the layout part, the frame, the page and the buttons below all use the
    // geometry it sets.
    arrange();
    useLayoutPart(LayoutPart::Menu, geometry);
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
    // Presses are tested against the boxes set by the latest arrange(). Both buttons are checked
    // in turn, but their boxes do not overlap in any of the three layouts, so one press works one
    // button. Going back leaves helpPage as it was.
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
        // A helpPage outside the two pages is left alone, just as paint() draws no page for it.
        // The button is told the new index in the same step, to keep it in line with the page.
        if (helpPage == HowToPlay || helpPage == Targets) {
            helpPage = helpPage == HowToPlay ? Targets : HowToPlay;
            pageButton->setPageIndex(helpPage);
        }
    }
}
