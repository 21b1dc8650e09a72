// The target manager: a level's five targets from creation through layout, painting and feeding
// to their removal.
#include "game/targets/target_control.h"

#include <algorithm>
#include <cstdio>

#include "game/board/iscene.h"
#include "game/core/random.h"
#include "game/core/sound_ids.h"
#include "game/core/trace.h"
#include "game/display/game_stock.h"
#include "game/display/screen_layout.h"
#include "game/effects/base_item.h"
#include "game/media/surface.h"
#include "game/rules/rule_numbers.h"
#include "game/sound/game_sound.h"

// Runs a level's targets from creation to removal. Both createTargets overloads build a list and
// hand it to replaceTargets, which numbers the targets and lays them out; paint then steps each
// target's animation and deletes those that end up Gone. A scored chain goes through checkChain:
// ruleStates takes a snapshot, the rules choose an index in it, and fill adds the points to the
// target at that index. The list must therefore not change between the snapshot and fill.
GameTargetControl* targetControl = nullptr;

namespace {

constexpr int kTargetsPerLevel = 5;
constexpr int kKindsToDrawFrom = 4;
constexpr int kSmallestNumber = 4;
constexpr int kNumberChoices = 5;
constexpr int kColumnX = 876;
constexpr int kSpacing = 62;
constexpr int kColumnShift = 94;
constexpr int kPopupFont = 3;
constexpr int kPopupLifetime = 30;
constexpr int kPopupRise = -2;

// Each call draws anew, so the targets of one level can differ in colour or length, or repeat one.
// Number lengths run from 4 to 8: a draw of 13 gives 13 % 5 = 3, plus 4 makes 7.
GameTarget* createTarget(int type) {
    switch (type) {
        case GameTargetControl::Color:
            return new GameColorTarget(qrand() % GameColorTarget::kColours);
        case GameTargetControl::Number:
            return new GameNumberTarget(qrand() % kNumberChoices + kSmallestNumber);
        case GameTargetControl::Fall:
            return new GameFallTarget();
        default:
            return new GameBasicTarget();
    }
}

GameTarget* createTarget(const rules::TargetRule& rule) {
    switch (rule.kind) {
        case rules::TargetRule::Colour:
            return new GameColorTarget(rule.colour);
        case rules::TargetRule::MinLength:
            return new GameNumberTarget(rule.minLength);
        case rules::TargetRule::Fallers:
            return new GameFallTarget();
        default:
            return new GameBasicTarget();
    }
}

void showPoints(const GameTarget& target, int points) {
    if (scene == nullptr) {
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", points);
    const QFont font = gameStock != nullptr ? gameStock->fonts[kPopupFont] : QFont();
    scene->createStaticPopup(target.rect(), text, Qt::AlignCenter, font, QColor(Qt::white), 1.0, 0,
                             kPopupLifetime, 0, kPopupRise, false, 1);
    // Relies on createStaticPopup having put the new popup at the end of the list.
    scene->popups.back()->part = LayoutPart::Targets;
}

}  // namespace

GameTargetControl::GameTargetControl() = default;

// The targets only borrow the class-wide pictures and do not draw while being deleted, so the
// pictures can go first.
GameTargetControl::~GameTargetControl() {
    GameBasicTarget::release();
    GameNumberTarget::release();
    GameColorTarget::release();
    GameFallTarget::release();
    for (GameTarget* target : targets) {
        delete target;
    }
    targets.clear();
}

void GameTargetControl::initGraphics() {
    GameBasicTarget::init();
    GameNumberTarget::init();
    GameColorTarget::init();
    GameFallTarget::init();
    reposite();
}

void GameTargetControl::createTargets(TargetsType type) {
    int kind = type;
    // Drawn once for the whole level, so all five targets are of one kind, 0 (Basic) to 3 (Fall).
    if (kind == Random) {
        kind = qrand() % kKindsToDrawFrom;
    }
    std::vector<GameTarget*> made;
    for (int i = 0; i < kTargetsPerLevel; ++i) {
        made.push_back(createTarget(kind));
    }
    replaceTargets(made);
}

void GameTargetControl::createTargets(const std::vector<rules::TargetRule>& rules) {
    std::vector<GameTarget*> made;
    for (const rules::TargetRule& rule : rules) {
        made.push_back(createTarget(rule));
    }
    replaceTargets(made);
}

void GameTargetControl::replaceTargets(const std::vector<GameTarget*>& made) {
    for (GameTarget* target : targets) {
        delete target;
    }
    targets = made;
    // The order has to be set before the first paint, which uses it to stagger the entry: order 4
    // starts 20 design pixels lower than order 0, with its fade counter at -20.
    for (size_t i = 0; i < targets.size(); ++i) {
        targets[i]->setOrder(static_cast<int>(i));
    }
    reposite();
}

void GameTargetControl::keepToKinds(const std::vector<int>& kinds) {
    for (GameTarget* target : targets) {
        target->keepToKinds(kinds);
    }
    // Comes after the loop above, so the colours counted there are already ones the level has.
    if (kinds.size() < static_cast<size_t>(rules::kItemKinds)) {
        spreadColours(kinds);
    }
}

// With kinds 0 to 3 and targets asking 0, 0, 1, 1, 0, kind 2 takes the last target (colour 0 is
// asked three times). Kind 3 then finds 0 and 1 asked twice each; >= lets the later target win the
// tie, so the fourth gives way and the result is 0, 0, 1, 3, 2.
void GameTargetControl::spreadColours(const std::vector<int>& kinds) {
    std::vector<GameColorTarget*> colourTargets;
    for (GameTarget* target : targets) {
        if (auto* colour = dynamic_cast<GameColorTarget*>(target)) {
            colourTargets.push_back(colour);
        }
    }
    auto asking = [&colourTargets](int colour) {
        return std::count_if(colourTargets.begin(), colourTargets.end(),
                             [colour](const GameColorTarget* t) { return t->k == colour; });
    };
    for (int kind : kinds) {
        if (asking(kind) > 0) {
            continue;
        }
        // The last target of the colour asked most often gives way, so most of the draw stays.
        GameColorTarget* giver = nullptr;
        for (GameColorTarget* target : colourTargets) {
            if (asking(target->k) > 1 &&
                (giver == nullptr || asking(target->k) >= asking(giver->k))) {
                giver = target;
            }
        }
        if (giver == nullptr) {
            return;  // every colour target asks for a colour of its own
        }
        giver->ask(kind);
    }
}

void GameTargetControl::reposite() {
    const int n = static_cast<int>(targets.size());
    if (n == 0) {
        return;
    }
    const int x = kColumnX + screenOffsetX();
    // Five targets give (768 - 310) / 2 + 94 = 323 for the lowest, then 261, 199, 137 and 75
    // upward, before the screen offset.
    const int y0 = screenOffsetY() + (768 - kSpacing * n) / 2 + kColumnShift;
    for (int i = 0; i < n; ++i) {
        targets[i]->setPos(QPoint(x, y0 - kSpacing * i));
        targets[i]->repaint();
    }
}

void GameTargetControl::paint(QPainter& painter) {
    painter.setOpacity(1.0);
    // The index advances only when nothing was erased; after an erase the next target has moved
    // into slot i and still needs its paint.
    for (size_t i = 0; i < targets.size();) {
        GameTarget* target = targets[i];
        target->paint(painter);
        if (target->anim.state == GameTargetAnim::Gone) {
            delete target;
            targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void GameTargetControl::checkChain(int length, int kind, int points) {
    std::vector<rules::TargetState>& states = ruleStates();
    fill(
        rules::offerToTargets(states.data(), static_cast<int>(states.size()), length, kind, points),
        points);
}

// Rebuilt from the targets on each call, so whatever the rules change in the snapshot is lost
// unless fill also gives it to the target. The reference shows new contents after the next call.
std::vector<rules::TargetState>& GameTargetControl::ruleStates() {
    states_.clear();
    for (const GameTarget* target : targets) {
        rules::TargetState state;
        state.rule = target->rule();
        state.count = target->count;
        state.needed = target->needed;
        // False while a target is still entering or already sinking, which keeps it out of the
        // offer.
        state.idle = target->anim.state == GameTargetAnim::Idle;
        states_.push_back(state);
    }
    return states_;
}

void GameTargetControl::fill(const rules::TargetFill& fill, int points) {
    if (fill.index < 0 || fill.index >= static_cast<int>(targets.size())) {
        return;
    }
    GameTarget* target = targets[static_cast<size_t>(fill.index)];
    target->addPoints(points);
    if (fill.full) {
        // Starts the exit in GameTarget::paint. Idle painting holds the frame counter at 0, so the
        // fade runs its full 50 paints before the target is Gone.
        target->anim.state = GameTargetAnim::Filled;
        // Traces the order rather than the list index, because the index shifts down when an
        // earlier target is erased.
        traceEvent("target-filled", {traceNumber("index", target->anim.order)});
        if (sndEngine != nullptr) {
            sndEngine->playSound(sound_id::kTarget, 0);
        }
    }
    showPoints(*target, points);
}

// Compares with the targets still in the list, as deleted ones were filled before they went. An
// empty list counts as all filled.
bool GameTargetControl::allFilled() const {
    return filledCount() == static_cast<int>(targets.size());
}

// The comparison depends on Filled and Gone being the last two values of the State enum.
int GameTargetControl::filledCount() const {
    return static_cast<int>(std::count_if(targets.begin(), targets.end(), [](const GameTarget* t) {
        return t->anim.state >= GameTargetAnim::Filled;
    }));
}

bool GameTargetControl::checkMouseHover(QPoint const&) {
    return false;
}
