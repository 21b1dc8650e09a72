// The options screen: the sound and music switch pairs, which act on the sound engine and save
// the profile, and the player's progress in the current level pack.
#include "game/ui/option_widget.h"

#include <cstdio>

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

void saveProfile() {
    if (gameProfile) {
        gameProfile->saveProfile();
    }
}

}  // namespace

OptionWidget::OptionWidget(MenuWidget* menu, QWidget* parent)
    : HelpWidget(menu, parent), optionsPanelImage(new QPixmap("images/panel-options.png")) {
    const bool sound = sndEngine && sndEngine->soundEnabled;
    const bool music = sndEngine && sndEngine->musicEnabled;
    soundOnSwitch = makeSwitch(this, "ON", sound);
    soundOffSwitch = makeSwitch(this, "OFF", !sound);
    musicOnSwitch = makeSwitch(this, "ON", music);
    musicOffSwitch = makeSwitch(this, "OFF", !music);
}

OptionWidget::~OptionWidget() {
    delete soundOnSwitch;
    delete soundOffSwitch;
    delete musicOnSwitch;
    delete musicOffSwitch;
    delete optionsPanelImage;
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
    char line[64];
    const int x = this->x();
    const int y = this->y();
    std::snprintf(line, sizeof line, tr("Current level : %d/%d"), pack->level, kShownLevelCount);
    painter.drawText(x + X(34), y + Y(290), X(300), Y(40), kAlignLeft, line);
    std::snprintf(line, sizeof line, tr("Score : %d"), pack->score);
    painter.drawText(x + X(34), y + Y(330), X(300), Y(40), kAlignLeft, line);
    std::snprintf(line, sizeof line, tr("Longest Chain : %d"), pack->longestChain);
    painter.drawText(x + X(34), y + Y(370), X(300), Y(40), kAlignLeft, line);
    std::snprintf(line, sizeof line, tr("Best Level Record : %d"), pack->bestLevel);
    painter.drawText(x + X(30), y + Y(410), X(300), Y(40), kAlignLeft, line);
}

void OptionWidget::paint(QPainter& painter) {
    painter.drawPixmap(geometry, *optionsPanelImage);
    const int x = this->x();
    const int y = this->y();
    painter.drawText(x + X(34), y + Y(26), X(200), Y(40), kAlignLeft, tr("Sound :"));
    painter.drawText(x + X(34), y + Y(136), X(200), Y(40), kAlignLeft, tr("Music :"));
    painter.drawText(x + X(34), y + Y(250), X(270), Y(40), kAlignLeft, tr("Information :"));
    soundOnSwitch->paint(painter);
    soundOffSwitch->paint(painter);
    musicOnSwitch->paint(painter);
    musicOffSwitch->paint(painter);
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
