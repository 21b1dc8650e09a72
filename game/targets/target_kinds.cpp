// The four target kinds: their acceptance rules and their class-wide pictures.
#include <algorithm>
#include <cstdio>

#include "game/rules/rule_numbers.h"
#include "game/targets/game_target.h"

namespace {

// Gives each target kind its need in points, its rule and its pictures. The constructors copy the
// class-wide picture pointers into the target, so a kind's init has to run before its targets are
// made, or they have nothing to draw. The rules are read through rule() when a chain is offered;
// the number and colour kinds put their own value in it, while the faller kind also changes the
// unit in which progress is shown.
constexpr int kHelpColour = 4;  // magenta
// Indexed by colour and used in the picture file names, so the order must match the colour
// indices: entry 0 loads target_blue_on.png.
const char* const kColourNames[GameColorTarget::kColours] = {"blue",  "yellow",  "red",
                                                             "green", "magenta", "cyan"};

// Takes the pointer by reference to reset it: GameTarget::init creates a pixmap only where it
// finds null, so a later init can load again.
void releasePicture(QPixmap*& picture) {
    delete picture;
    picture = nullptr;
}

}  // namespace

QPixmap* GameBasicTarget::pixOn = nullptr;
QPixmap* GameBasicTarget::pixOff = nullptr;
QPixmap* GameNumberTarget::pixOn = nullptr;
QPixmap* GameNumberTarget::pixOff = nullptr;
QPixmap* GameColorTarget::pixOn[GameColorTarget::kColours] = {};
QPixmap* GameColorTarget::pixOff[GameColorTarget::kColours] = {};
QPixmap* GameFallTarget::pixOn = nullptr;
QPixmap* GameFallTarget::pixOff = nullptr;

GameBasicTarget::GameBasicTarget() : GameTarget(pixOn, pixOff, rules::kChainTargetNeed) {}

void GameBasicTarget::init() {
    GameTarget::init("base", pixOn, pixOff);
}

void GameBasicTarget::release() {
    releasePicture(pixOn);
    releasePicture(pixOff);
}

QPixmap* GameBasicTarget::onPixmap() {
    return pixOn;
}

GameNumberTarget::GameNumberTarget(int N)
    : GameTarget(pixOn, pixOff, rules::kChainTargetNeed), N(N) {}

void GameNumberTarget::paint(QPainter& painter) {
    // Read before the base paint, which may itself turn the target Gone; that last step still gets
    // its number.
    const bool gone = anim.state == GameTargetAnim::Gone;
    GameTarget::paint(painter);
    if (gone) {
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", N);
    // The base paint leaves the painter at the fade's opacity, so without this the number would
    // fade too.
    painter.setOpacity(1.0);
    // Above the progress band at the bottom.
    const QRect r = rect();
    // At design size the picture is 52 high and the band 22, which leaves the upper 30 for the
    // number.
    painter.drawText(QRect(r.x(), r.y(), r.width(), progressBox().y() - r.y()), Qt::AlignCenter,
                     text);
}

rules::TargetRule GameNumberTarget::rule() const {
    rules::TargetRule rule;
    rule.kind = rules::TargetRule::MinLength;
    rule.minLength = N;
    return rule;
}

void GameNumberTarget::init() {
    GameTarget::init("number", pixOn, pixOff);
}

void GameNumberTarget::release() {
    releasePicture(pixOn);
    releasePicture(pixOff);
}

QPixmap* GameNumberTarget::onPixmap() {
    return pixOn;
}

// An index outside the palette gets no pictures; it still counts like any other colour.
GameColorTarget::GameColorTarget(int k)
    : GameTarget(k >= 0 && k < kColours ? pixOn[k] : nullptr,
                 k >= 0 && k < kColours ? pixOff[k] : nullptr, rules::kChainTargetNeed),
      k(k) {}

rules::TargetRule GameColorTarget::rule() const {
    rules::TargetRule rule;
    rule.kind = rules::TargetRule::Colour;
    rule.colour = k;
    return rule;
}

void GameColorTarget::keepToKinds(const std::vector<int>& kinds) {
    if (kinds.empty() || std::find(kinds.begin(), kinds.end(), k) != kinds.end()) {
        return;
    }
    // Colour 5 in a level with kinds 0, 1, 2 and 3 becomes kinds[5 % 4], which is 1, yellow.
    ask(kinds[static_cast<size_t>(k) % kinds.size()]);
}

// Points already counted stay. The repaint is needed because pixmap is a copy of the old colour's
// picture.
void GameColorTarget::ask(int colour) {
    k = colour;
    if (k >= 0 && k < kColours) {
        onPix = pixOn[k];
        offPix = pixOff[k];
        repaint();
    }
}

void GameColorTarget::init() {
    for (int i = 0; i < kColours; ++i) {
        GameTarget::init(kColourNames[i], pixOn[i], pixOff[i]);
    }
}

void GameColorTarget::release() {
    for (int i = 0; i < kColours; ++i) {
        releasePicture(pixOn[i]);
        releasePicture(pixOff[i]);
    }
}

QPixmap* GameColorTarget::onPixmap() {
    return pixOn[kHelpColour];
}

GameFallTarget::GameFallTarget() : GameTarget(pixOn, pixOff, rules::kFallerTargetNeed) {}

// Only the text is divided by this; count and needed stay in points. The division rounds down, so
// a part of a faller does not show.
int GameFallTarget::progressUnit() const {
    return rules::kFallerPoints;
}

rules::TargetRule GameFallTarget::rule() const {
    rules::TargetRule rule;
    rule.kind = rules::TargetRule::Fallers;
    return rule;
}

void GameFallTarget::init() {
    GameTarget::init("faller", pixOn, pixOff);
}

void GameFallTarget::release() {
    releasePicture(pixOn);
    releasePicture(pixOff);
}

QPixmap* GameFallTarget::onPixmap() {
    return pixOn;
}
