// The game's twenty first-time hints: their texts and balloon places, lookup by key, offering
// each once per player, and the exchange of the offered keys with the player's record.
#include "game/effects/particles.h"
#include "game/media/placement.h"
#include "game/profile/game_profile.h"
#include "game/ui/hint_control.h"

GameHintControl* hintControl = nullptr;

namespace {

constexpr int kBurstDuration = 20;
constexpr int kBurstCount = 150;
constexpr double kBurstOpacityShift = 0.5;

std::string head(const char* title) {
    return std::string("<span class='head'>") + QObject::tr(title) + "</span><br><br>";
}

// A target hint: heading, the target's picture at the right, then the body.
std::string targetText(const char* title, const char* picture, const char* body) {
    return head(title) + "<img src=':/images/img64_" + picture +
           ".png' align='right' width='64' height='64'>" + QObject::tr(body);
}

std::string text(const char* title, const char* body) {
    return head(title) + QObject::tr(body);
}

const QPoint kCentre(302, 240);
const QSize kWide(420, 280);
const QPoint kToolPlace(100, 20);
// What balloons point at, in design pixels: the time bar at the right-hand edge, the column of
// targets, the score bar (where the current tool's icon shows once it is full) and the longest
// chain counter's ring, above its number.
const QPoint kTimeBar(974, 300);
const QPoint kTargets(941, 264);
const QPoint kScoreBar(946, 521);
const QPoint kLongestChain(70, 590);

}  // namespace

GameHintControl::GameHintControl(QGraphicsScene* scene)
    : HintControl(scene),
      baseHint(kCentre, kWide,
               targetText("Base Targets", "base",
                          "Base targets are destroyed by earning points.<br><br>The longer the "
                          "chain, the more points it gives. Neither the colour nor the length of "
                          "the chain matters.")),
      numberHint(kCentre, kWide,
                 targetText("Number Targets", "number",
                            "Number targets only take points from chains at least as long as the "
                            "number they show.<br><br>The colour of the chain does not matter.")),
      colorHint(kCentre, kWide,
                targetText("Color Targets", "color",
                           "Color targets only take points from chains of their own "
                           "colour.<br><br>The length of the chain does not matter.")),
      fallerHint(kCentre, kWide,
                 targetText("Fall Targets", "faller",
                            "A fall target goes when a falling item reaches the bottom line of "
                            "the field.<br><br>Falling items cannot be linked into chains.")),
      levelsHint(kCentre, QSize(420, 240),
                 text("Random Targets",
                      "Ok, since now for every level you'll need to solve "
                      "random targets.<br><br>GOOD LUCK! :)")),
      aimHint(kCentre, kWide,
              text("Aim of the game",
                   "The aim of Tandrelle is to remove all of the targets on each "
                   "level.<br><br>Keep doing this until you have passed the last level and won "
                   "the game.")),
      timeHint(HintInfo(QPoint(624, 240), QSize(300, 200),
                        text("Time is limited",
                             "The time bar shows how much time you have to pass the "
                             "level.<br><br>If you don't remove all the targets in time, the "
                             "level will restart."))
                   .pointingAt(kTimeBar)),
      playHint(QPoint(282, 240), QSize(460, 320),
               text("How to play",
                    "Collect bubbles in chains of three or more: press on a bubble and drag over "
                    "its neighbours of the same colour, then release to remove the "
                    "chain.<br><br>Do not release before the whole chain is linked.<br><br>To "
                    "cancel, drag back over the bubbles.")),
      jockerHint(kCentre, kWide,
                 text("Multi-Items",
                      "Special items stand in for a bubble of any "
                      "colour.<br><br><center><img "
                      "src=':/images/img64_jocker.png'></center>")),
      targetHint(HintInfo(QPoint(302, 400), kWide,
                          text("Targets",
                               "Every level gets several random targets. They fill with the "
                               "chains of their type.<br><br>A filled target disappears, and "
                               "the level is won when all of them are gone."))
                     .pointingAt(kTargets)),
      toolBarHint(HintInfo(QPoint(100, 240), QSize(420, 240),
                           text("Score Bar",
                                "The score bar shows the score needed to activate a "
                                "tool.<br><br>A full bar activates the tool. Collecting "
                                "chains raises the bar."))
                      .pointingAt(kScoreBar)),
      toolsHint(HintInfo(kToolPlace, QSize(400, 220),
                         text("Tools",
                              "A tool can be used when the score bar is full: click "
                              "it.<br><br>Some tools act at once, others must be pointed into "
                              "the field."))
                    .pointingAt(kScoreBar)),
      longestChainHint(HintInfo(QPoint(100, 528), QSize(440, 220),
                                text("Longest Chain!",
                                     "You have collected the longest chain so far.<br><br>Longer "
                                     "chains lower the points needed for each tool, and this "
                                     "stays in effect once the level is won."))
                           .pointingAt(kLongestChain)),
      toolHints{
          HintInfo(kToolPlace, QSize(300, 100),
                   text("Clock", "Adds +60 seconds to the level timer."))
              .pointingAt(kScoreBar),
          HintInfo(
              kToolPlace, QSize(300, 180),
              text("Item Killer", "Destroys a single item.<br><br>Point it at the item and click."))
              .pointingAt(kScoreBar),
          HintInfo(kToolPlace, QSize(300, 180),
                   text("Explosion",
                        "Explodes a region of 9 cells.<br><br>Point it into the field and click."))
              .pointingAt(kScoreBar),
          HintInfo(kToolPlace, QSize(300, 100),
                   text("Mixer", "Randomly shuffles items in the field."))
              .pointingAt(kScoreBar),
          HintInfo(kToolPlace, QSize(300, 100),
                   text("Bolt", "Randomly removes some items from the field."))
              .pointingAt(kScoreBar),
          HintInfo(kToolPlace, QSize(300, 180),
                   text("Row Blaster",
                        "Destroys all items in a row.<br><br>Point it at the row and click."))
              .pointingAt(kScoreBar),
          HintInfo(kToolPlace, QSize(300, 200),
                   text("Twin Blaster",
                        "Destroys all items of the same type as the pointed "
                        "item.<br><br>Point it at an item and click."))
              .pointingAt(kScoreBar),
      } {
    hints = {
        {"BaseHint", &baseHint},
        {"NumberHint", &numberHint},
        {"ColorHint", &colorHint},
        {"FallerHint", &fallerHint},
        {"LevelsHint", &levelsHint},
        {"AimHint", &aimHint},
        {"TimeHint", &timeHint},
        {"PlayHint", &playHint},
        {"JockerHint", &jockerHint},
        {"TargetHint", &targetHint},
        {"ToolBarHint", &toolBarHint},
        {"ToolsHint", &toolsHint},
        {"LongestChainHint", &longestChainHint},
    };
    for (int i = 0; i < kToolHintCount; ++i) {
        hints["ToolHint" + std::to_string(i)] = &toolHints[i];
    }
}

void GameHintControl::scheduleHint(HintInfo& info) {
    const size_t queued = queue.size();
    HintControl::scheduleHint(info);
    if (queue.size() > queued) {
        queue.back()->key = keyOf(info);
    }
    info.active = false;
    if (gameProfile) {
        writeProfile(gameProfile->currentPlayer());
    }
}

void GameHintControl::scheduleHint(std::string const& key) {
    if (HintInfo* info = hint(key)) {
        scheduleHint(*info);
    }
}

std::string GameHintControl::keyOf(HintInfo const& info) const {
    for (const auto& entry : hints) {
        if (entry.second == &info) {
            return entry.first;
        }
    }
    return "";
}

HintInfo* GameHintControl::hint(std::string const& key) {
    const auto found = hints.find(key);
    return found == hints.end() ? nullptr : found->second;
}

int GameHintControl::mouseClick(QPoint point, int button) {
    if (partControl) {
        for (HintPainter* balloon : shown) {
            auto* emitter = new ParticleEmitter(balloon->rect());
            emitter->setDuration(kBurstDuration);
            emitter->setCount(kBurstCount);
            emitter->setOpacityShift(kBurstOpacityShift);
            emitter->setCreator(new UniformParticleCreator(0));
            emitter->pinPlacement(
                Placement{balloon->placed.scale, balloon->placed.x, balloon->placed.y});
            partControl->addEmitter(emitter);
        }
    }
    return HintControl::mouseClick(point, button);
}

void GameHintControl::readProfile(PlayerInfo* player) {
    activateAllHints(true);
    activateHints(player->shownHints, false);
}

void GameHintControl::writeProfile(PlayerInfo* player) {
    player->shownHints.clear();
    for (const auto& entry : hints) {
        if (!entry.second->active) {
            player->shownHints.push_back(entry.first);
        }
    }
}

void GameHintControl::activateHints(std::vector<std::string> const& keys, bool active) {
    for (const std::string& key : keys) {
        if (HintInfo* info = hint(key)) {
            info->active = active;
        }
    }
}

void GameHintControl::activateAllHints(bool active) {
    for (auto& entry : hints) {
        entry.second->active = active;
    }
}
