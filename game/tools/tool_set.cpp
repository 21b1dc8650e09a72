// The score bar and the tool protocol: filling the bar, activating the current tool when it is
// full, taking a tool into use from its icon, handing cell touches and multi-step effects to the
// tool in use, and carrying the bar and the current tool through the level-pack record.
#include "game/tools/tool_set.h"

#include <algorithm>

#include "game/board/iscene.h"
#include "game/core/saturating.h"
#include "game/core/sound_ids.h"
#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/effects/particles.h"
#include "game/effects/progress_bar.h"
#include "game/media/surface.h"
#include "game/profile/player_info.h"
#include "game/sound/game_sound.h"
#include "game/tools/game_tool.h"
#include "game/ui/hint_control.h"

ToolSet* toolset = nullptr;

namespace {

// The bar is full and the current tool can be used.
bool available = false;

constexpr int kToolX = 870;
constexpr int kToolY = 425;

// Longer chains make tools cheaper, but never free: below this a full bar would refill itself
// the moment a tool empties it, and one chain of 53 or more would buy unlimited tools.
constexpr int kFewestToolPoints = 10;

}  // namespace

ToolSetPrivate::ToolSetPrivate() {
    const QRect rect(int(891 * scaler->xScale) + screenOffsetX(),
                     int(388 * scaler->yScale) + screenOffsetY(), int(30 * scaler->xScale),
                     int(186 * scaler->yScale));
    bar = new ProgressBar(rect);
    bar->hide();
    bar->setUpSpeed(10);
    bar->setMax(needed);
}

ToolSetPrivate::~ToolSetPrivate() {
    delete bar;
}

ToolSet::ToolSet() : d(new ToolSetPrivate) {
    // A new bar is empty, so no tool can be available yet.
    available = false;
    initGraphics();
}

ToolSet::~ToolSet() {
    tools.clear();
    delete d;
}

void ToolSet::initGraphics() {
    tools.clear();
    inUse = nullptr;

    const int x = kToolX + screenOffsetX();
    const int y = kToolY + screenOffsetY();
    const int needed = d->needed;
    // Each tool loads its icon as it is made; the making order is the loading order.
    tools.resize(kToolCount);
    tools[Clock] = std::make_unique<ClockTool>(x, y, needed);
    tools[Mixer] = std::make_unique<MixerTool>(x, y, needed);
    tools[Hammer] = std::make_unique<HammerTool>(x, y, needed);
    tools[Bomb] = std::make_unique<BombTool>(x, y, needed);
    tools[RandomKill] = std::make_unique<RandomKillTool>(x, y, needed);
    tools[Thunder] = std::make_unique<ThunderTool>(x, y, needed);
    tools[Twin] = std::make_unique<TwinTool>(x, y, needed);
    for (const auto& tool : tools) {
        tool->set = this;
    }
    markCurrent();
}

void ToolSet::markCurrent() {
    for (size_t i = 0; i < tools.size(); ++i) {
        tools[i]->current = static_cast<int>(i) == d->current;
    }
}

GameTool* ToolSet::currentTool() const {
    if (d->current < 0 || d->current >= static_cast<int>(tools.size())) {
        return nullptr;
    }
    return tools[d->current].get();
}

GameTool* ToolSet::tool(ToolIndex index) const {
    return index < static_cast<int>(tools.size()) ? tools[index].get() : nullptr;
}

double ToolSet::barValue() const {
    return d->bar->value;
}

void ToolSet::addScore(int points) {
    d->bar->setValue(d->bar->value + points);
    updateScore();
}

void ToolSet::setLongestChain(int length) {
    d->needed = std::max(kFewestToolPoints, clampToInt(106 - 2LL * length));
    d->bar->setMax(d->needed);
    for (const auto& tool : tools) {
        tool->needed = d->needed;
    }
    updateScore();
}

void ToolSet::updateScore() {
    score = static_cast<int>(d->bar->value);
    if (d->bar->value < d->bar->max) {
        available = false;
        return;
    }
    if (available) {
        return;
    }
    available = true;
    d->bar->hide();
    if (GameTool* tool = currentTool()) {
        tool->animateActivation();
    }
    if (sndEngine) {
        sndEngine->playSound(sound_id::kNewTool);
    }
    if (hintControl && d->current >= 0 && d->current < GameHintControl::kToolHintCount) {
        hintControl->scheduleHint(hintControl->toolHints[d->current]);
    }
}

void ToolSet::readProfile(LevelPackInfo* pack) {
    // Emptying the bar first clears available. Otherwise, going from one full bar to a stored full
    // one would return early in updateScore and never activate the restored tool.
    d->bar->setValue(0);
    updateScore();
    inUse = nullptr;
    // The stored tool becomes current before the bar is restored, so that a stored full bar
    // activates (shows, announces) that tool rather than the one of the previous level.
    const int index = pack->currentTool;
    d->current = index >= 0 && index < kToolCount ? index : 0;
    markCurrent();
    d->bar->setValue(pack->toolScore);
    updateScore();
}

void ToolSet::writeProfile(LevelPackInfo* pack) {
    pack->toolScore = score;
    pack->currentTool = d->current;
}

void ToolSet::updateTools(QPainter& painter) {
    d->bar->paint(painter);
    if (gameStock) {
        painter.setFont(gameStock->fonts[0]);
    }
    if (GameTool* tool = currentTool()) {
        tool->advanceAndPaint(painter, score);
    }
}

bool ToolSet::checkMouseActions(QPoint const& point) {
    for (const auto& owned : tools) {
        GameTool* tool = owned.get();
        if (!tool->current || !tool->iconRect().contains(point)) {
            continue;
        }
        if (tool == inUse || tool->needed > score) {
            inUse = nullptr;
            return false;
        }
        inUse = tool;
        GameTool::stage = 20;
        if (tool->type() == 0) {
            hoverRow = hoverCol = -1;
            return true;
        }
        if (tool->checkToolClick() == 1) {
            toolAboutExecute();
            if (tool->step == 0) {
                toolExecuted();
            }
        } else {
            hoverRow = hoverCol = -1;
        }
        return true;
    }
    inUse = nullptr;
    return false;
}

bool ToolSet::checkItemClick(int row, int col) {
    if (!inUse || inUse->checkItemClick(row, col) != 1) {
        return false;
    }
    toolAboutExecute();
    // The row blaster only records its row and sets step to 1 on the touch, so it stays in use for
    // the sweep; the other pointing tools leave step at 0 and end here.
    if (inUse->step == 0) {
        toolExecuted();
    }
    return true;
}

// Call this only while the tool in use has step above 0. A waiting item killer would answer 0 from
// the base checkToolClick and be ended unused, with its bar emptied. The row blaster acts at steps
// 1, 3 and so on to 15, and its ninth call returns 0 and ends it.
void ToolSet::progressCurrent() {
    if (inUse && inUse->checkToolClick() == 0) {
        toolExecuted();
    }
}

void ToolSet::toolAboutExecute() {
    d->bar->setValue(0);
    updateScore();
    if (partControl) {
        auto* emitter = new ParticleEmitter(887 + screenOffsetX(), 374 + screenOffsetY());
        emitter->setDuration(80);
        emitter->setCount(80);
        emitter->setEmitRadius(20, 124);
        emitter->setOpacityShift(0.3);
        emitter->setPart(LayoutPart::ToolBar);
        partControl->addEmitter(emitter);
    }
}

void ToolSet::toolExecuted() {
    inUse = nullptr;
    hoverRow = hoverCol = -1;
    // Emptied a second time, so points that reached the bar while a multi-step effect was running
    // are dropped.
    d->bar->setValue(0);
    updateScore();
    activateRandomTool();
}

void ToolSet::activateRandomTool() {
    d->current = Clock;
    markCurrent();
}

void ToolSet::checkMouseMoved(int row, int col) {
    // The limits are the level's own rows and columns, not the full grid. Both hover fields go to
    // -1 together, which turns highlighting off.
    if (row < 0 || col < 0 || !scene || row >= scene->rows || col >= scene->columns) {
        hoverRow = hoverCol = -1;
        return;
    }
    hoverRow = row;
    hoverCol = col;
}

int ToolSet::checkItemState(int row, int col) {
    // A step other than 0 means an effect is running, so no cells are outlined during it.
    if (!inUse || hoverRow == -1 || hoverCol == -1 || inUse->step != 0) {
        return 0;
    }
    return inUse->checkItemState(row, col);
}

bool ToolSet::checkMouseHover(QPoint const&) {
    return false;
}

void ToolSet::showCountBar() {
    d->bar->show();
}

void ToolSet::hideCountBar() {
    d->bar->hide();
}

void ToolSet::showBarOrTool() {
    if (available) {
        hideCountBar();
        showCurrentTool();
    } else {
        hideCurrentTool();
        showCountBar();
    }
}

void ToolSet::showCurrentTool() {
    if (GameTool* tool = currentTool()) {
        tool->show();
    }
}

void ToolSet::hideCurrentTool() {
    if (GameTool* tool = currentTool()) {
        tool->hide();
    }
}

bool ToolSet::isActive() {
    return available;
}
