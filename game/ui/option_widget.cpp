// The options screen: the sound and music switch pairs, which act on the sound engine and save
// the profile, and the player's progress in the current level pack.
#include "game/ui/option_widget.h"

#include <cstdio>
#include <iterator>

#include "game/core/sound_ids.h"
#include "game/display/scaler.h"
#include "game/profile/game_profile.h"
#include "game/sound/game_sound.h"
#include "game/toolkit/buttons.h"
#include "game/toolkit/painter.h"
#include "game/ui/menu_widget.h"

namespace {

constexpr int kAlignLeft = Qt::AlignLeft;
// The level line always counts to this many levels.
constexpr int kShownLevelCount = 50;

int X(int v) {
    return scaler->X(v);
}

int Y(int v) {
    return scaler->Y(v);
}

QSwitch* makeSwitch(QObject* parent, const char* caption, bool state) {
    auto* item = new QSwitch(parent, caption);
    item->setPixmap("images/on.png");
    item->setPixmap2("images/off.png");
    item->setState(state);
    return item;
}

void click() {
    sndEngine->playSound(sound_id::kUnblock);
}

// A caption or a line of the progress, left-aligned in its box (design pixels from the screen's
// corner).
struct TextRow {
    int x, y, width;
    const char* text;
};

constexpr int kRowHeight = 40;

const TextRow kCaptions[] = {
    {34, 26, 200, "Sound :"},
    {34, 136, 200, "Music :"},
    {34, 250, 270, "Information :"},
};

// One figure of the pack each, in the order paintProgress lists them.
const TextRow kProgressRows[] = {
    {34, 290, 300, "Current level : %d/%d"},
    {34, 330, 300, "Score : %d"},
    {34, 370, 300, "Longest Chain : %d"},
    {30, 410, 300, "Best Level Record : %d"},
};

void drawRow(QPainter& painter, int x, int y, const TextRow& row, const char* text) {
    painter.drawText(x + X(row.x), y + Y(row.y), X(row.width), Y(kRowHeight), kAlignLeft, text);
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
    soundOnSwitch = own(makeSwitch(this, "ON", sound));
    soundOffSwitch = own(makeSwitch(this, "OFF", !sound));
    musicOnSwitch = own(makeSwitch(this, "ON", music));
    musicOffSwitch = own(makeSwitch(this, "OFF", !music));
}

void OptionWidget::setGeometory(int x, int y, int w, int h) {
    HelpWidget::setGeometory(x, y, w, h);
    backButton->setGeometory(x + X(94), y + Y(454), X(200), Y(62));
    soundOnSwitch->setGeometory(x + X(35), y + Y(76), X(120), Y(46));
    soundOffSwitch->setGeometory(x + X(245), y + Y(76), X(120), Y(46));
    musicOnSwitch->setGeometory(x + X(35), y + Y(186), X(120), Y(46));
    musicOffSwitch->setGeometory(x + X(245), y + Y(186), X(120), Y(46));
}

void OptionWidget::paintProgress(QPainter& painter) const {
    if (!gameProfile) {
        return;
    }
    const LevelPackInfo* pack = gameProfile->currentPlayer()->currentLevelPackInfo();
    const int figures[] = {pack->level, pack->score, pack->longestChain, pack->bestLevel};
    for (size_t i = 0; i < std::size(kProgressRows); ++i) {
        char line[64];
        // Only the level line has a second figure, the count of levels it is out of.
        std::snprintf(line, sizeof line, tr(kProgressRows[i].text), figures[i], kShownLevelCount);
        drawRow(painter, x(), y(), kProgressRows[i], line);
    }
}

void OptionWidget::paint(QPainter& painter) {
    painter.drawPixmap(geometry, optionsPanelImage);
    for (const TextRow& caption : kCaptions) {
        drawRow(painter, x(), y(), caption, tr(caption.text));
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
    showPair(soundOnSwitch, soundOffSwitch, on);
    repaintMenu();
}

void OptionWidget::switchMusic(bool on) {
    click();
    sndEngine->enableMusic(on);
    showPair(musicOnSwitch, musicOffSwitch, on);
    repaintMenu();
    saveProfile();
}

void OptionWidget::mousePressEvent(QMouseEvent const& event) {
    HelpWidget::mousePressEvent(event);
    if (!sndEngine) {
        return;
    }
    const QPoint p(event.x, event.y);
    // Only the switch showing the other setting acts.
    if (soundOnSwitch->contains(p)) {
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
