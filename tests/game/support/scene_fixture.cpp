// The board tests' scene fixture: building and tearing down the game around one scene, the
// hand-made boards, pointer helpers and the trace recorder.
#include "tests/game/support/scene_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/recording_audio_player.h"
#include "game/core/qtimer.h"
#include "game/core/trace.h"
#include "game/profile/game_profile.h"
#include "game/scene/scene_private.h"
#include "game/targets/target_control.h"
#include "game/ui/hint_control.h"
#include "tests/support/temp_dir.h"

namespace {
const char* const kItemPictures[] = {"item1.png",       "item2.png",       "item3.png",
                                     "item4.png",       "item5.png",       "item6.png",
                                     "item_jocker.png", "item_faller.png", "pause.png"};
}  // namespace

// With total 50, level 1 and size 8 the text is "ZVT1 50 0 0", then "268435201 6 10 8 8", eight
// rows of eight cell numbers and the closing 268435455. Row 1 is the spawning row. Level 255 would
// produce the same number as the closing line, so level numbers must stay below it.
std::string sceneFileText(int total, const std::vector<int>& levels, int size) {
    std::string text = "ZVT1 " + std::to_string(total) + " 0 0\n";
    for (int level : levels) {
        text += std::to_string(268435200 + level) + " 6 10 " + std::to_string(size) + " " +
                std::to_string(size) + "\n";
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c) {
                text += r == 1 ? "65 " : "1 ";
            }
            text += "\n";
        }
    }
    return text + "268435455\n";
}

// Looks the panel up by address; panel must not be null, as its control is read first.
bool isShown(GamePanel* panel) {
    const auto& active = panel->control->activePanels;
    return std::find(active.begin(), active.end(), panel) != active.end();
}

SceneFixture::SceneFixture() {
    // The pictures and the scene file have to be in place before buildWorld sets up the game over
    // them. The pictures are 56 pixels square, the size of a cell.
    for (const char* name : kItemPictures) {
        headless.addPicture(name, 56, 56);
    }
    // The header announces 50 levels but only these five have a field, so a test should start one
    // of them or write its own file first.
    writeSceneFile(sceneFileText(50, {1, 2, 3, 7, 50}));
    buildWorld(GameWorld::kWholeGame);
    gameScene = world->scene();
    // Targets to fill, so that a slow step does not end the level at once.
    targetControl->createTargets(GameTargetControl::Basic);
    // A player who has seen every lesson: no hand and no balloon holds the clock or the board
    // (the lessons' own tests forget them).
    std::vector<std::string> lessons;
    // The names come from the hint table itself, so a lesson added to the game is marked as seen
    // without a change here.
    for (const auto& entry : hintControl->hints) {
        lessons.push_back(entry.first);
    }
    hintControl->lessons.markSeen(lessons);
    hintControl->activateAllHints(false);
}

SceneFixture::~SceneFixture() = default;

void SceneFixture::writeSceneFile(const std::string& text) {
    testing_support::writeFile(headless.assets().file("default.zvt"), text);
}

void SceneFixture::layBoard(const std::vector<std::string>& lines) {
    // Goes through every stored cell and not just the current rows and columns, so nothing of a
    // larger earlier board remains. The cell owns its item, which is why it is deleted before the
    // cell is reset.
    for (PlaceInfo& cell : gameScene->cells) {
        delete cell.item;
        cell = PlaceInfo();
    }
    gameScene->rows = static_cast<int>(lines.size());
    // The first line sets the width for all: lines must not be empty, and a later line must be at
    // least as long as the first, or the indexing below reads past its end.
    gameScene->columns = static_cast<int>(lines.front().size());
    for (int r = 0; r < gameScene->rows; ++r) {
        for (int c = 0; c < gameScene->columns; ++c) {
            const char ch = lines[static_cast<size_t>(r)][static_cast<size_t>(c)];
            PlaceInfo& cell = gameScene->place(r, c);
            // Any character but '#' makes a field cell, so '.' needs no branch of its own, and an
            // unknown character also ends up as an empty field cell. '+' adds the spawn flag to
            // the field flag.
            cell.flags = ch == '#' ? 0u : static_cast<unsigned int>(FieldCell);
            if (ch == '+') {
                cell.flags |= SpawnCell;
            } else if (ch >= '0' && ch <= '5') {
                // The digit is the item's kind: '3' - '0' gives 3, which kindAt then returns.
                cell.item = new GameItem(static_cast<unsigned char>(ch - '0'));
            } else if (ch == 'J') {
                cell.item = new GameItem(GameItem::Joker);
            } else if (ch == 'F') {
                cell.item = new GameItem(GameItem::Faller);
            }
        }
    }
}

int SceneFixture::kindAt(int row, int column) {
    const GameItem* item = gameScene->place(row, column).item;
    return item != nullptr ? item->kind : -1;
}

void SceneFixture::cycles(int n) {
    for (int i = 0; i < n; ++i) {
        // Calls the cycle directly and not through QTimer, so no timer advances here, unlike in
        // frames.
        gameScene->nextCycle();
    }
}

void SceneFixture::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Each call reports 25 ms as passed, so 40 frames make one second of game time.
        QTimer::checkAllTimers(25);
    }
}

QPoint SceneFixture::cellCentre(int row, int column) const {
    return QPoint(gameScene->columnX[column] + 28, gameScene->rowY[row] + 28);
}

// Like move and release, this only passes the event to the scene's handler and runs no cycle; a
// test has to call cycles or frames afterwards for the board to react.
void SceneFixture::press(const QPoint& p) {
    QGraphicsSceneMouseEvent event(p);
    gameScene->mousePressEvent(&event);
}

void SceneFixture::move(const QPoint& p) {
    QGraphicsSceneMouseEvent event(p);
    gameScene->mouseMoveEvent(&event);
}

void SceneFixture::release(const QPoint& p) {
    QGraphicsSceneMouseEvent event(p);
    gameScene->mouseReleaseEvent(&event);
}

void SceneFixture::clearTargets() {
    for (GameTarget* target : targetControl->targets) {
        delete target;
    }
    // The list holds raw pointers, so it is emptied right after the deletes; no cycle may run in
    // between and meet a deleted target.
    targetControl->targets.clear();
}

LevelPackInfo* SceneFixture::record() {
    // Looked up again on each call, so the result follows the current player and level pack. Both
    // must exist, as nothing here checks for null.
    return gameProfile->currentPlayer()->currentLevelPackInfo();
}

void SceneFixture::finishStartup() {
    // The limit of 400 frames, ten seconds of game time, turns a reveal that never ends into a
    // failure instead of a hang. The ASSERT below returns from this helper only.
    for (int i = 0; i < 400 && gameScene->startupFlag; ++i) {
        frames(1);
    }
    ASSERT_FALSE(gameScene->startupFlag) << "the start-up reveal did not end";
}

int SceneFixture::effectsPlayed(const std::string& file) {
    int count = 0;
    if (auto* audio = headless.platform().recordedAudio()) {
        for (const auto& request : audio->requests()) {
            count += request.kind == engine::RecordingAudioPlayer::Request::Kind::PlayEffect &&
                     request.name.find(file) != std::string::npos;
        }
    }
    return count;
}

std::string SceneFixture::savedProfile() {
    return headless.engine().store().getString("Mosswick");
}

// Shared by all recorders, because the sink lambda captures nothing and so cannot know which
// object it records for.
std::vector<TraceRecorder::Event> TraceRecorder::sm_events;

// Use one recorder at a time: a second one wipes the events of the first, and whichever is
// destroyed first switches recording off for both.
TraceRecorder::TraceRecorder() {
    sm_events.clear();
    setTraceSink([](const char* event, const TraceField* fields, size_t count) {
        Event e;
        e.name = event;
        for (size_t i = 0; i < count; ++i) {
            if (fields[i].kind == TraceField::Number) {
                e.numbers[fields[i].key] = fields[i].number;
            } else if (fields[i].kind == TraceField::Decimal) {
                e.decimals[fields[i].key] = fields[i].decimal;
            } else if (fields[i].kind == TraceField::Numbers) {
                // The numbers are copied, since the event is kept after the sink returns. An event
                // has room for one list, so a second such field would replace the first; fields of
                // any other kind are left out.
                e.cells.assign(fields[i].numbers, fields[i].numbers + fields[i].count);
            }
        }
        sm_events.push_back(e);
    });
}

TraceRecorder::~TraceRecorder() {
    setTraceSink(nullptr);
}

std::vector<TraceRecorder::Event> TraceRecorder::named(const std::string& name) const {
    std::vector<Event> out;
    for (const Event& e : sm_events) {
        if (e.name == name) {
            out.push_back(e);
        }
    }
    return out;
}
