// The level map's layout per window shape, its scrolling and the taps on its buttons.
#include "game/ui/level_map.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/core/sound_ids.h"
#include "game/core/trace.h"
#include "game/display/screen_layout.h"
#include "game/media/touch_targets.h"
#include "game/sound/game_sound.h"
#include "game/toolkit/buttons.h"
#include "game/toolkit/painter.h"
#include "game/toolkit/pixmap.h"
#include "game/ui/map_progress.h"

namespace {

// A finger that moves further than this from where it pressed scrolls instead of tapping.
constexpr int kTapSlop = 12;
// Each tick the coasting scroll keeps this share (in tenths) of its speed.
constexpr int kCoastTenths = 8;
constexpr int kShakeTicks = 6;
constexpr int kShakeAmplitude = 5;
constexpr int kStarSize = 22;
constexpr int kTitleHeight = 40;
// The buttons' pictures show many times in one repaint.
constexpr bool kBatched = true;

void playSound(int id) {
    if (sndEngine != nullptr) {
        sndEngine->playSound(id);
    }
}

}  // namespace

// One arrangement of the map: the panel, the area the grid scrolls in (design pixels), the grid
// and the back button.
struct LevelMap::Arrangement {
    QRect panel;
    QRect view;
    int columns;
    int tile;       // a level button's side
    int columnGap;  // between two buttons of a row
    int rowPitch;   // from one row's top to the next, the stars under the buttons included
    QRect back;
    QRect daily;  // the daily level's button beside the back button
    int titleY;
};

namespace {

// The design's window: eight levels a row in a panel as large as the help's.
const LevelMap::Arrangement kDesignMap = {{112, 24, 800, 720}, {154, 96, 716, 520}, 8, 72, 20, 100,
                                          {292, 646, 200, 62}, {532, 646, 200, 62}, 40};
// Upright windows: four a row down a narrow panel, the two buttons at the bottom.
const LevelMap::Arrangement kTallMap = {{0, 0, 360, 780},   {15, 64, 330, 620},  4, 72, 14, 100,
                                        {10, 700, 165, 62}, {185, 700, 165, 62}, 14};
// Sideways windows: eight a row in a low panel, two and a half rows in view.
const LevelMap::Arrangement kWideMap = {{0, 0, 800, 370},    {42, 54, 716, 236},  8, 72, 20, 100,
                                        {180, 298, 200, 62}, {420, 298, 200, 62}, 10};

}  // namespace

LevelMap::LevelMap()
    : backButton_(std::make_unique<QButton>(nullptr)),
      dailyButton_(std::make_unique<QButton>(nullptr)),
      panel_(std::make_unique<QPixmap>(std::string("images/panel-help.png"))),
      open_(std::make_unique<QPixmap>(std::string("images/map-open.png"), kBatched)),
      won_(std::make_unique<QPixmap>(std::string("images/map-won.png"), kBatched)),
      locked_(std::make_unique<QPixmap>(std::string("images/map-locked.png"), kBatched)),
      nextRing_(std::make_unique<QPixmap>(std::string("images/map-next.png"), kBatched)),
      starOn_(std::make_unique<QPixmap>(std::string("images/map-star-on.png"), kBatched)),
      starOff_(std::make_unique<QPixmap>(std::string("images/map-star-off.png"), kBatched)) {
    backButton_->setPixmap("images/map-back.png");
    dailyButton_->setPixmap("images/map-daily.png");
    // Drawn smaller than the picture, which the won dialog shows at its own size.
    starOn_->scaled(kStarSize, kStarSize);
    starOff_->scaled(kStarSize, kStarSize);
}

LevelMap::~LevelMap() = default;

const LevelMap::Arrangement& LevelMap::arrangement() const {
    if (screenLayout == nullptr || screenLayout->shape() == LayoutShape::Design) {
        return kDesignMap;
    }
    return screenLayout->shape() == LayoutShape::Wide ? kWideMap : kTallMap;
}

QRect LevelMap::panelRect() const {
    return arrangement().panel;
}

QRect LevelMap::viewRect() const {
    return arrangement().view;
}

QRect LevelMap::backRect() const {
    return backButton_->geometory();
}

QRect LevelMap::dailyRect() const {
    return arrangement().daily;
}

QRect LevelMap::levelRect(int level) const {
    const Arrangement& a = arrangement();
    const int index = level - 1;
    const int column = index % a.columns;
    const int row = index / a.columns;
    return QRect(a.view.x() + column * (a.tile + a.columnGap),
                 a.view.y() + row * a.rowPitch - scroll_, a.tile, a.tile);
}

int LevelMap::maxScroll() const {
    const Arrangement& a = arrangement();
    const int rows = (map_progress::shownLevels() + a.columns - 1) / a.columns;
    // The last row's stars end a gap short of the pitch.
    const int gridHeight = rows * a.rowPitch - (a.rowPitch - a.tile - kStarSize);
    return std::max(0, gridHeight - a.view.height());
}

void LevelMap::scrollBy(int amount) {
    scroll_ = std::clamp(scroll_ + amount, 0, maxScroll());
}

void LevelMap::open() {
    pressed_ = false;
    dragged_ = false;
    velocity_ = 0;
    shaking_ = 0;
    const Arrangement& a = arrangement();
    const int next = std::min(map_progress::nextLevel(), map_progress::shownLevels());
    const int rowTop = (next - 1) / a.columns * a.rowPitch;
    scroll_ = 0;
    scrollBy(rowTop + a.rowPitch / 2 - a.view.height() / 2);
    traceEvent("level-map",
               {traceNumber("next", map_progress::nextLevel()), traceNumber("scroll", scroll_)});
}

int LevelMap::levelAt(const QPoint& p) const {
    if (!viewRect().contains(p)) {
        return 0;
    }
    for (int level = 1; level <= map_progress::shownLevels(); ++level) {
        if (levelRect(level).contains(p)) {
            return level;
        }
    }
    return 0;
}

void LevelMap::press(const QPoint& p) {
    pressed_ = true;
    dragged_ = false;
    velocity_ = 0;
    pressAt_ = p;
    lastY_ = p.y();
    lastStep_ = 0;
}

void LevelMap::move(const QPoint& p) {
    if (!pressed_) {
        return;
    }
    if (!dragged_ && std::abs(p.y() - pressAt_.y()) + std::abs(p.x() - pressAt_.x()) > kTapSlop) {
        dragged_ = true;
    }
    if (dragged_) {
        lastStep_ = lastY_ - p.y();
        scrollBy(lastStep_);
    }
    lastY_ = p.y();
}

LevelMap::Action LevelMap::release(const QPoint& p) {
    if (!pressed_) {
        return Nothing;
    }
    // A lift where the finger last moved keeps that move's speed for the coasting.
    if (p.y() != lastY_) {
        move(p);
    }
    pressed_ = false;
    if (dragged_) {
        velocity_ = lastStep_;
        return Nothing;
    }
    backButton_->geometry = arrangement().back;
    dailyButton_->geometry = arrangement().daily;
    if (backButton_->contains(pressAt_)) {
        playSound(sound_id::kUnblock);
        return Back;
    }
    if (dailyButton_->contains(pressAt_)) {
        playSound(sound_id::kUnblock);
        return Daily;
    }
    const int level = levelAt(pressAt_);
    if (level == 0) {
        return Nothing;
    }
    if (!map_progress::unlocked(level)) {
        shaking_ = level;
        shakeTicks_ = kShakeTicks;
        playSound(sound_id::kBeep);
        return Nothing;
    }
    playSound(sound_id::kUnblock);
    chosen_ = level;
    return Play;
}

void LevelMap::step() {
    if (!pressed_ && velocity_ != 0) {
        const int before = scroll_;
        scrollBy(velocity_);
        velocity_ = scroll_ == before ? 0 : velocity_ * kCoastTenths / 10;
    }
    if (shakeTicks_ > 0 && --shakeTicks_ == 0) {
        shaking_ = 0;
    }
}

bool LevelMap::isInView(const QRect& at) const {
    const QRect view = viewRect();
    return at.top() >= view.top() && at.bottom() + kStarSize / 2 <= view.bottom();
}

bool LevelMap::isPartlyInView(const QRect& at) const {
    const QRect view = viewRect();
    return at.bottom() + kStarSize / 2 >= view.top() && at.top() <= view.bottom();
}

void LevelMap::addLevel(std::vector<PixmapQuad>* quads, std::vector<PixmapQuad>* partly,
                        int level) const {
    QRect at = levelRect(level);
    const bool whole = isInView(at);
    if (!whole && !isPartlyInView(at)) {
        return;
    }
    std::vector<PixmapQuad>* into = whole ? quads : partly;
    if (level == shaking_) {
        at.moveLeft(at.x() + (shakeTicks_ % 2 == 0 ? kShakeAmplitude : -kShakeAmplitude));
    }
    const int stars = map_progress::stars(level);
    const bool open = map_progress::unlocked(level);
    const QPixmap* tile = !open ? locked_.get() : stars > 0 ? won_.get() : open_.get();
    into->push_back({tile, at.x(), at.y(), 1.0});
    if (level == map_progress::nextLevel()) {
        into->push_back({nextRing_.get(), at.x(), at.y(), 1.0});
    }
    if (whole) {
        char name[16];
        std::snprintf(name, sizeof name, "level-%d", level);
        noteTouchTarget(name, at.x(), at.y(), at.width(), at.height());
    }
    if (stars > 0) {
        const int left = at.x() + (at.width() - 3 * kStarSize) / 2;
        for (int i = 0; i < 3; ++i) {
            into->push_back({i < stars ? starOn_.get() : starOff_.get(), left + i * kStarSize,
                             at.bottom() - kStarSize / 2, 1.0});
        }
    }
}

void LevelMap::drawWithinView(QPainter& painter, const PixmapQuad& quad) const {
    const QRect view = viewRect();
    const int top = std::max(quad.y, view.top());
    const int bottom = std::min(quad.y + quad.pixmap->height(), view.bottom() + 1);
    if (bottom > top) {
        painter.drawPixmap(QPoint(quad.x, top), *quad.pixmap,
                           QRect(0, top - quad.y, quad.pixmap->width(), bottom - top));
    }
}

void LevelMap::paint(QPainter& painter) {
    const Arrangement& a = arrangement();
    useLayoutPart(LayoutPart::Menu, a.panel);
    painter.drawPixmap(a.panel, *panel_);
    painter.drawText(QRect(a.panel.x(), a.panel.y() + a.titleY, a.panel.width(), kTitleHeight),
                     Qt::AlignCenter, "Choose a level");
    std::vector<PixmapQuad> quads;
    std::vector<PixmapQuad> partly;
    for (int level = 1; level <= map_progress::shownLevels(); ++level) {
        addLevel(&quads, &partly, level);
    }
    painter.drawPixmapsAsQuads(quads);
    for (const PixmapQuad& quad : partly) {
        drawWithinView(painter, quad);
    }
    // The numbers over their buttons, each once it is wholly in view.
    const QRect view = viewRect();
    for (int level = 1; level <= map_progress::shownLevels(); ++level) {
        const QRect at = levelRect(level);
        const QRect box(at.x(), at.y() + at.height() / 2 - 16, at.width(), 32);
        if (box.top() >= view.top() && box.bottom() <= view.bottom() &&
            map_progress::unlocked(level)) {
            char number[16];
            std::snprintf(number, sizeof number, "%d", level);
            painter.drawText(box, Qt::AlignCenter, number);
        }
    }
    backButton_->geometry = a.back;
    backButton_->paint(painter);
    dailyButton_->geometry = a.daily;
    dailyButton_->paint(painter);
}
