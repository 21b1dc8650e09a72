// The game's lessons: the hand guide of the first chain, the balloons' texts and places (one set of
// words: fruits, tap and drag, the targets named as the help screen names them), lookup by key,
// offering each once per player, and keeping the offered keys in the lesson store.
#include <utility>

#include "game/core/trace.h"
#include "game/effects/particles.h"
#include "game/media/placement.h"
#include "game/profile/game_profile.h"
#include "game/ui/hint_control.h"

// The constructor below does not store the new object here, so this stays null until it is
// assigned elsewhere.
GameHintControl* hintControl = nullptr;

namespace {

constexpr int kBurstDuration = 20;
constexpr int kBurstCount = 150;
constexpr double kBurstOpacityShift = 0.5;

// parseHintMarkup recognises the heading by exactly this class value, so the two must change
// together. The two line breaks land at the start of the body, where the parser trims them off
// again.
std::string head(const char* title) {
    return std::string("<span class='head'>") + QObject::tr(title) + "</span><br><br>";
}

// A target hint: heading, the target's picture at the right, then the body.
std::string targetText(const char* title, const char* picture, const char* body) {
    // The parser keeps only the part of src after the last slash or colon, here "img64_base.png"
    // for picture "base", and align='right' makes it the right-hand picture. Width and height are
    // not read; the balloon uses its own image size. Title and body are translated apart, so this
    // tag never enters a translated string.
    return head(title) + "<img src=':/images/img64_" + picture +
           ".png' align='right' width='64' height='64'>" + QObject::tr(body);
}

std::string text(const char* title, const char* body) {
    return head(title) + QObject::tr(body);
}

// Balloons stand beside what they name, so that their tails are short: the targets' column at
// the right, the clock under the time bar at the left, the score bar (where a ready tool shows)
// at the lower right, the longest chain's ring at the lower left.
const QPoint kByTargets(470, 190);
const QPoint kByClock(190, 330);
const QPoint kByScoreBar(480, 400);
const QPoint kByLongestChain(180, 470);
const QPoint kCentre(302, 260);
const QSize kTargetSize(400, 220);
const QSize kToolSize(380, 170);
// What balloons point at, in design pixels: the column of targets, the clock under the time bar,
// the score bar (where the current tool's icon shows once it is full) and the longest chain
// counter's ring, above its number.
const QPoint kTargets(941, 264);
const QPoint kClock(75, 441);
const QPoint kScoreBar(946, 521);
const QPoint kLongestChain(70, 590);

HintInfo toolHint(const char* title, const char* body) {
    return HintInfo(kByScoreBar, kToolSize, text(title, body)).pointingAt(kScoreBar);
}

// Balloons that wait while the first lesson runs: they would cut into the first chain.
bool waitsForGuide(std::string const& key) {
    return key == "LongestChainHint";
}

}  // namespace

GameHintControl::GameHintControl(QGraphicsScene* scene)
    : HintControl(scene),
      numberHint(HintInfo(kByTargets, kTargetSize,
                          targetText("Numeric targets", "number",
                                     "A Numeric target takes only chains at least as long as "
                                     "its number, of any colour."))
                     .pointingAt(kTargets)),
      colorHint(HintInfo(kByTargets, kTargetSize,
                         targetText("Color targets", "color",
                                    "A Color target takes only chains of its own colour, of any "
                                    "length."))
                    .pointingAt(kTargets)),
      fallerHint(HintInfo(kByTargets, kTargetSize,
                          targetText("Fall targets", "faller",
                                     "Fall fruits cannot be chained. Let one reach the bottom "
                                     "row: it fills a Fall target."))
                     .pointingAt(kTargets)),
      levelsHint(kCentre, QSize(420, 170),
                 text("Mixed targets",
                      "From now on every level draws its kind of targets at random. Good luck!")),
      timeHint(HintInfo(kByClock, QSize(360, 170),
                        text("The clock",
                             "When the clock runs out, the level starts again. The Clock tool "
                             "adds a minute."))
                   .pointingAt(kClock)),
      playHint(kCentre, QSize(420, 170), std::string()),
      jockerHint(kCentre, QSize(420, 200),
                 text("Special fruit",
                      "This fruit joins a chain of any colour.<br><center><img "
                      "src=':/images/img64_jocker.png'></center>")),
      targetHint(HintInfo(kByTargets, kTargetSize,
                          targetText("Simple targets", "base",
                                     "Your chains fill these targets: 12/30 means 12 of 30 "
                                     "points. Fill all five to win the level."))
                     .pointingAt(kTargets)),
      toolBarHint(
          HintInfo(kByScoreBar, kToolSize,
                   text("Score bar", "Chains fill this bar too. When it is full, you get a tool."))
              .pointingAt(kScoreBar)),
      toolsHint(HintInfo(kByScoreBar, kToolSize,
                         text("A tool is ready",
                              "Tap it to use it. Some tools then want a tap on the board."))
                    .pointingAt(kScoreBar)),
      longestChainHint(HintInfo(kByLongestChain, QSize(400, 170),
                                text("Longest chain",
                                     "Your longest chain so far. The longer it is, the sooner "
                                     "tools come, on later levels too."))
                           .pointingAt(kLongestChain)),
      toolHints{
          toolHint("Clock", "Tap it: one more minute on the clock."),
          toolHint("Fruit remover", "Tap it, then tap the fruit to remove."),
          toolHint("Bomb", "Tap it, then tap the board: nine cells go at once."),
          toolHint("Mixer", "Tap it to shuffle the fruits."),
          toolHint("Bolt", "Tap it: lightning takes some fruits away."),
          toolHint("Row blaster", "Tap it, then tap a row to clear it."),
          toolHint("Twin blaster", "Tap it, then tap a fruit: all fruits like it go."),
      } {
    hints = {
        {"NumberHint", &numberHint},
        {"ColorHint", &colorHint},
        {"FallerHint", &fallerHint},
        {"LevelsHint", &levelsHint},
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
    // Offered before, and kept so: the clock's ticks ask again and again.
    if (!info.active) {
        return;
    }
    const std::string key = keyOf(info);
    if (guide.active() && waitsForGuide(key)) {
        return;
    }
    if (key.rfind("ToolHint", 0) == 0 && toolsHint.active) {
        scheduleHint(toolsHint);
    }
    const size_t queued = queue.size();
    HintControl::scheduleHint(info);
    if (queue.size() > queued) {
        queue.back()->key = key;
    }
    info.active = false;
    if (gameProfile) {
        writeProfile(gameProfile->currentPlayer());
    }
}

// An unknown key is ignored without any message.
void GameHintControl::scheduleHint(std::string const& key) {
    if (HintInfo* info = hint(key)) {
        scheduleHint(*info);
    }
}

// Compares addresses, not contents: a copy of a hint is not found and yields an empty key.
std::string GameHintControl::keyOf(HintInfo const& info) const {
    for (const auto& entry : hints) {
        if (entry.second == &info) {
            return entry.first;
        }
    }
    return "";
}

// Uses find because the index operator would insert a null entry for an unknown key, and
// writeProfile and activateAllHints dereference every entry.
HintInfo* GameHintControl::hint(std::string const& key) {
    const auto found = hints.find(key);
    return found == hints.end() ? nullptr : found->second;
}

void GameHintControl::startGuide(HandGuide::ChainFinder finder, HandGuide::Done done) {
    if (!playHint.active) {
        return;
    }
    playHint.active = false;
    if (gameProfile) {
        writeProfile(gameProfile->currentPlayer());
    }
    guide.start(std::move(finder), std::move(done));
    // Where Skip is (design pixels of the hint line), for scripts that tap it on any window.
    const QRect skip = guide.skip();
    traceEvent("hint",
               {traceText("key", "PlayHint"), traceNumber("skipX", skip.x() + skip.width() / 2),
                traceNumber("skipY", skip.y() + skip.height() / 2)});
}

int GameHintControl::execute() {
    if (guide.finished()) {
        guide.stop();
        targetsLessonIn = kAfterFirstChainCycles;
    }
    if (targetsLessonIn > 0 && --targetsLessonIn == 0) {
        scheduleHint(targetHint);
    }
    return HintControl::execute();
}

void GameHintControl::init() {
    guide.stop();
    targetsLessonIn = 0;
    HintControl::init();
}

void GameHintControl::paint(QPainter& painter) {
    HintControl::paint(painter);
    if (guide.active()) {
        guide.paint(painter, pictures.picture(HandGuide::kHandName),
                    pictures.picture(HandGuide::kButtonName),
                    gameProfile == nullptr || !gameProfile->paused);
    }
}

void GameHintControl::skipAll() {
    guide.stop();
    targetsLessonIn = 0;
    HintControl::init();
    showing = false;
    activateAllHints(false);
    if (gameProfile) {
        writeProfile(gameProfile->currentPlayer());
    } else {
        std::vector<std::string> keys;
        for (const auto& entry : hints) {
            keys.push_back(entry.first);
        }
        lessons.markSeen(keys);
    }
    traceEvent("lessons-skipped", {});
}

int GameHintControl::mouseClick(QPoint point, int button) {
    if (guide.onSkip(point)) {
        skipAll();
        return 1;
    }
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
    lessons.load();
    activateAllHints(true);
    activateHints(player->shownHints, false);
    activateHints(std::vector<std::string>(lessons.keys().begin(), lessons.keys().end()), false);
}

void GameHintControl::writeProfile(PlayerInfo* player) {
    player->shownHints.clear();
    for (const auto& entry : hints) {
        if (!entry.second->active) {
            player->shownHints.push_back(entry.first);
        }
    }
    lessons.markSeen(player->shownHints);
}

// Keys that match no hint are skipped, so an outdated record still loads; the next writeProfile
// drops such keys from it.
void GameHintControl::activateHints(std::vector<std::string> const& keys, bool active) {
    for (const std::string& key : keys) {
        if (HintInfo* info = hint(key)) {
            info->active = active;
        }
    }
}

// Changes only the flags: balloons already queued or on screen stay, and the player's record is
// not written.
void GameHintControl::activateAllHints(bool active) {
    for (auto& entry : hints) {
        entry.second->active = active;
    }
}
