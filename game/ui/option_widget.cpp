// The options screen: the sound and music switch pairs, which act on the sound engine and save
// the profile, and the player's progress in the current level pack.
#include "game/ui/option_widget.h"

#include <cstdio>
#include <iterator>

#include "game/core/sound_ids.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/profile/game_profile.h"
#include "game/sound/game_sound.h"
#include "game/toolkit/buttons.h"
#include "game/toolkit/painter.h"
#include "game/ui/menu_widget.h"

namespace {

constexpr int kAlignLeft = Qt::AlignLeft;
// The level line always counts to this many levels.
constexpr int kShownLevelCount = 50;

// Scales design offsets. The widget's own x() and y() are already display pixels, so they are
// added outside these calls and must not be scaled again.
int X(int v) {
    return scaler->X(v);
}

int Y(int v) {
    return scaler->Y(v);
}

// name: what scripts and bots know the switch by ("music-off"), as two switches share a caption.
QSwitch* makeSwitch(QObject* parent, const char* caption, const char* name, bool state) {
    auto* item = new QSwitch(parent, caption);
    item->touchName = name;
    item->setPixmap("images/on.png");
    item->setPixmap2("images/off.png");
    item->setState(state);
    return item;
}

void click() {
    sndEngine->playSound(sound_id::kUnblock);
}

// A box on the panel, in design pixels from its corner.
struct Box {
    int x, y, width, height;
};

const char* const kCaptions[] = {"Sound :", "Music :", "Information :"};
// One figure of the pack each, in the order paintProgress lists them.
const char* const kProgressRows[] = {
    "Current level : %d/%d",
    "Score : %d",
    "Longest Chain : %d",
    "Best Level Record : %d",
};

// One arrangement of the screen.
struct OptionLayout {
    int width, height;  // the panel
    Box captions[std::size(kCaptions)];
    Box progress[std::size(kProgressRows)];
    Box switches[4];  // sound on, sound off, music on, music off
    Box back;
};

// The design's: one column.
const OptionLayout kDesignOptions = {
    400,
    548,
    {{34, 26, 200, 40}, {34, 136, 200, 40}, {34, 250, 270, 40}},
    {{34, 290, 300, 40}, {34, 330, 300, 40}, {34, 370, 300, 40}, {30, 410, 300, 40}},
    {{35, 76, 120, 46}, {245, 76, 120, 46}, {35, 186, 120, 46}, {245, 186, 120, 46}},
    {94, 454, 200, 62},
};

// Upright windows: the column with switches and the back button a finger can hit on a phone.
const OptionLayout kTallOptions = {
    400,
    600,
    {{34, 20, 200, 40}, {34, 134, 200, 40}, {34, 252, 270, 40}},
    {{34, 292, 300, 40}, {34, 332, 300, 40}, {34, 372, 300, 40}, {30, 412, 300, 40}},
    {{35, 62, 120, 56}, {245, 62, 120, 56}, {35, 176, 120, 56}, {245, 176, 120, 56}},
    {100, 504, 200, 72},
};

// Sideways windows: the switches and the back button on the left, the progress on the right, so
// that the panel is low enough for a phone's short side.
const OptionLayout kWideOptions = {
    760,
    340,
    {{34, 20, 200, 40}, {34, 134, 200, 40}, {400, 20, 270, 40}},
    {{400, 62, 330, 40}, {400, 102, 330, 40}, {400, 142, 330, 40}, {396, 182, 330, 40}},
    {{35, 62, 120, 56}, {215, 62, 120, 56}, {35, 176, 120, 56}, {215, 176, 120, 56}},
    {94, 252, 200, 72},
};

const OptionLayout& layoutOf(HelpWidget::Arrangement arrangement) {
    switch (arrangement) {
        case HelpWidget::Narrow:
            return kTallOptions;
        case HelpWidget::Wide:
            return kWideOptions;
        default:
            return kDesignOptions;
    }
}

QRect onPanel(const QPoint& corner, const Box& box) {
    return QRect(corner.x() + X(box.x), corner.y() + Y(box.y), X(box.width), Y(box.height));
}

void drawRow(QPainter& painter, const QPoint& corner, const Box& box, const char* text) {
    painter.drawText(onPanel(corner, box), kAlignLeft, text);
}

void saveProfile() {
    if (gameProfile) {
        gameProfile->saveProfile();
    }
}

}  // namespace

OptionWidget::OptionWidget(MenuWidget* menu, QWidget* parent)
    : HelpWidget(menu, parent), optionsPanelImage("images/panel-options.png") {
    const bool sound = sndEngine && sndEngine->soundEnabled;
    const bool music = sndEngine && sndEngine->musicEnabled;
    soundOnSwitch = own(makeSwitch(this, "ON", "sound-on", sound));
    soundOffSwitch = own(makeSwitch(this, "OFF", "sound-off", !sound));
    musicOnSwitch = own(makeSwitch(this, "ON", "music-on", music));
    musicOffSwitch = own(makeSwitch(this, "OFF", "music-off", !music));
}

void OptionWidget::arrange() {
    if (screenLayout == nullptr || screenLayout->shape() == LayoutShape::Design) {
        arrangement_ = Design;
    } else {
        arrangement_ = screenLayout->shape() == LayoutShape::Wide ? Wide : Narrow;
    }
    const OptionLayout& chosen = layoutOf(arrangement_);
    const QPoint corner = corner_;
    QWidget::setGeometory(corner.x(), corner.y(), X(chosen.width), Y(chosen.height));
    backButton->geometry = onPanel(corner, chosen.back);
    // The options have no second page: the help's page button stays off the panel (where the
    // design's arrangement has always had it) or nowhere.
    pageButton->geometry = arrangement_ == Design ? onPanel(corner, {748, 16, 62, 62}) : QRect();
    QSwitch* switches[] = {soundOnSwitch, soundOffSwitch, musicOnSwitch, musicOffSwitch};
    for (size_t i = 0; i < std::size(switches); ++i) {
        switches[i]->geometry = onPanel(corner, chosen.switches[i]);
    }
}

void OptionWidget::paintProgress(QPainter& painter) const {
    if (!gameProfile) {
        return;
    }
    const OptionLayout& chosen = layoutOf(arrangement_);
    const LevelPackInfo* pack = gameProfile->currentPlayer()->currentLevelPackInfo();
    const int figures[] = {pack->level, pack->score, pack->longestChain, pack->bestLevel};
    for (size_t i = 0; i < std::size(kProgressRows); ++i) {
        char line[64];
        // Only the level line has a second figure, the count of levels it is out of.
        std::snprintf(line, sizeof line, tr(kProgressRows[i]), figures[i], kShownLevelCount);
        drawRow(painter, geometry.topLeft(), chosen.progress[i], line);
    }
}

void OptionWidget::paint(QPainter& painter) {
    arrange();
    useLayoutPart(LayoutPart::Menu, geometry);
    painter.drawPixmap(geometry, optionsPanelImage);
    const OptionLayout& chosen = layoutOf(arrangement_);
    for (size_t i = 0; i < std::size(kCaptions); ++i) {
        drawRow(painter, geometry.topLeft(), chosen.captions[i], tr(kCaptions[i]));
    }
    for (QSwitch* part : {soundOnSwitch, soundOffSwitch, musicOnSwitch, musicOffSwitch}) {
        part->paint(painter);
    }
    backButton->paint(painter);
    paintProgress(painter);
}

void OptionWidget::showPair(QSwitch* on, QSwitch* off, bool enabled) {
    on->setState(enabled);
    off->setState(!enabled);
}

// Goes through the menu, not this widget's own paint, so that the backdrop under the panel is
// redrawn as well.
void OptionWidget::repaintMenu() const {
    if (menu) {
        menu->update();
    }
}

void OptionWidget::switchSound(bool on) {
    // The click is heard both ways: after enabling, before disabling.
    if (on) {
        sndEngine->enableSound(true);
        click();
    } else {
        click();
        sndEngine->enableSound(false);
    }
    saveProfile();
    // Must come before repaintMenu, which draws the switches at once from the states set here.
    showPair(soundOnSwitch, soundOffSwitch, on);
    repaintMenu();
}

// One order serves both directions, unlike switchSound: the click belongs to the sound setting,
// which has its own flag.
void OptionWidget::switchMusic(bool on) {
    click();
    sndEngine->enableMusic(on);
    showPair(musicOnSwitch, musicOffSwitch, on);
    repaintMenu();
    saveProfile();
}

// Control returns here after the base has handled the back button, so the switches are tested for
// that press too. The areas do not overlap: the switches end at 232 design pixels below the top
// and the back button starts at 454. Without a sound engine the back button is all that works.
void OptionWidget::mousePressEvent(QMouseEvent const& event) {
    HelpWidget::mousePressEvent(event);
    if (!sndEngine) {
        return;
    }
    const QPoint p(event.x, event.y);
    // Only the switch showing the other setting acts.
    if (soundOnSwitch->contains(p)) {
        // The engine's flag decides, not the state drawn on the switch. Pressing ON while sound is
        // enabled therefore ends here, with no click and no save.
        if (!sndEngine->soundEnabled) {
            switchSound(true);
        }
    } else if (soundOffSwitch->contains(p)) {
        if (sndEngine->soundEnabled) {
            switchSound(false);
        }
    } else if (musicOnSwitch->contains(p)) {
        if (!sndEngine->musicEnabled) {
            switchMusic(true);
        }
    } else if (musicOffSwitch->contains(p)) {
        if (sndEngine->musicEnabled) {
            switchMusic(false);
        }
    }
}
