// Level set-up: emptying the board, the per-level scenario, reading the level from the scene
// file, item generation and spawn refill, restoring the pack's progress and the background choice.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/core/engine.h"
#include "game/board/scene_file.h"
#include "game/core/qtimer.h"
#include "game/core/random.h"
#include "game/core/sound_ids.h"
#include "game/core/trace.h"
#include "game/display/game_background.h"
#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/effects/base_item.h"
#include "game/effects/progress_bar.h"
#include "game/profile/game_profile.h"
#include "game/rules/cycle_rules.h"
#include "game/rules/rule_numbers.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_private.h"
#include "game/sound/game_sound.h"
#include "game/targets/target_control.h"
#include "game/toolkit/buttons.h"
#include "game/tools/game_bonus.h"
#include "game/tools/tool_set.h"
#include "game/ui/hint_control.h"
#include "game/ui/notice_banner.h"

namespace {

// A kind without an entry counts as 0; find, unlike the index operator, does not add one to the
// shared map.
int liveCount(int kind) {
    auto entry = GameItem::itemsCount.find(kind);
    return entry == GameItem::itemsCount.end() ? 0 : entry->second;
}

// The game's one random sequence, as the rules draw from it.
class GameRandom : public rules::RandomSource {
  public:
    int next() override { return qrand(); }
};

// Holds a pointer to the kinds, so the list must outlive the result. The joker and faller counts
// are those at the moment of the call, which is why generateGameItem builds a fresh one for each
// item.
rules::Generation generation(const std::vector<int>& kinds, int flags) {
    rules::Generation g;
    g.kinds = &kinds;
    g.flags = flags;
    g.liveJokers = liveCount(GameItem::Joker);
    g.liveFallers = liveCount(GameItem::Faller);
    return g;
}

LevelPackInfo* currentRecord() {
    return gameProfile->currentPlayer()->currentLevelPackInfo();
}

void scheduleHints(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        hintControl->scheduleHint(key);
    }
}

}  // namespace

// Sets the kind back to the pack, since a generated level may have been played last, and leaves
// the rest to buildLevel without a generated level.
int GameScene::initLevel(int level) {
    playKind_ = PlayKind::Pack;
    const int result = buildLevel(level);
    traceEvent("level-setup", {traceNumber("level", level), traceNumber("result", result)});
    return result;
}

// Empties the board, loads the level, restores the player's progress and starts the opening
// animation; enterLevel later starts the clock and lets input in. The caller sets playKind_ first.
// A result of 0 may leave the board empty, so callers must then go to a menu.
int GameScene::buildLevel(int level, const levels::GeneratedLevel* generated) {
    // The timers stop first, so that no tick works on a board whose items are being deleted.
    disableTimers();
    qsrand();
    pauseButton->show();
    toolset->showBarOrTool();
    if (levelCount == 0) {
        return 0;
    }

    // Every cell is cleared, not just the last level's field: a smaller level then leaves nothing
    // behind outside its own rows and columns.
    for (PlaceInfo& cell : cells) {
        delete cell.item;
        cell.item = nullptr;
        cell.flags = 0;
    }
    // Reset between deleting the old items and making new ones, because generation() reads the
    // live jokers and fallers from this map.
    GameItem::clearItemsCountMap();
    for (BaseItem* popup : popups) {
        delete popup;
    }
    popups.clear();
    // Comes before initScenario, which schedules the hints of the new level.
    hintControl->init();

    rows = columns = 0;
    cycleCountdown = 1;
    pressPoint = releasePoint = dragPoint = hoverPoint = QPoint();
    moveCell1 = moveCell2 = moveCell3 = QPoint();
    moveVisible = 0;
    shuffleTries = 0;
    textHint.clear();
    inputBlocked = 1;
    paintingFlag = 0;
    closeResultDialogs();
    // Set before loading, as levelName() uses it when a generated level is refused.
    levelNumber = level;

    if (generated != nullptr) {
        if (!loadGeneratedLevel(*generated)) {
            return 0;
        }
    } else {
        // Past the last level the game-won dialog takes the place of a board. The result is 1, so
        // the caller does not treat it as a failure and leave for the menu.
        if (levelCount < level) {
            showStatictics(STAT_GAME_WON);
            return 1;
        }
        // The scenario goes first: loading fills the field under its generation flags and then
        // fits its targets to the level's kinds.
        initScenario(level);
        if (!loadLevel(level)) {
            return 0;
        }
    }
    // The pack's star thresholds come with it; read once, before a win needs them.
    gameProfile->loadStarThresholds();

    LevelPackInfo* record = currentRecord();
    // A generated level's score is its own: the pack's total carries on only through the pack.
    score = generated != nullptr ? 0 : record->score;
    toolset->readProfile(record);
    // The restored bar decides what shows, not the state the last level ended in.
    toolset->showBarOrTool();
    gameBonus->readProfile(record, this);
    gameBackground->readProfile(gameProfile->currentPlayer());

    bonusTimeFlag = 1;
    bonusTimeCounter = 0;
    timeLeft = rules::kLevelSeconds;

    d->clearChain();
    d->longestChain = record->longestChain;
    d->timeBar->setMax(rules::kLevelSeconds);
    d->timeBar->setValue(0);
    d->timeBar->setValue(rules::kLevelSeconds);
    toolset->setLongestChain(d->longestChain);

    // The new picture must be in place before the HUD is drawn onto it.
    loadRandomBackground();
    drawHUDonBackground();

    gameProfile->inGame = true;
    gameProfile->paused = false;

    // The longest text is 7 characters and an int of up to 11, with the closing null 19 of the 32
    // bytes.
    char banner[32];
    if (playKind_ == PlayKind::Daily) {
        std::snprintf(banner, sizeof banner, "Daily");
    } else {
        std::snprintf(banner, sizeof banner, "Level \n%d", level);
    }
    // The design's screen centre; on a window laid out for its shape the board moves on its own,
    // so the banner keeps to the field's centre.
    const bool ownShape = screenLayout != nullptr && screenLayout->shape() != LayoutShape::Design;
    const QPoint centre =
        ownShape ? fieldRect().center() : QPoint(scaler->width / 2, scaler->height / 2);
    // The 40 on each side centre an 80 by 80 box: a centre of (160, 240) puts its corner at (120,
    // 200).
    createStaticPopup(QRect(centre.x() - 40, centre.y() - 40, 80, 80), banner, Qt::AlignCenter,
                      gameStock->fonts[5], QColor(Qt::white), 1.0, 0, 50, 0, -2, false,
                      TextItem::Balloon);
    sndEngine->playSound(sound_id::kLevelStart);
    startupColumnProgress = 0;
    startupRowProgress = 0;
    // The cycle timer runs during the opening while the level clock stays stopped; enterLevel
    // clears this flag and starts the clock once no hint is waiting.
    startupFlag = 1;
    cycleTimer->start();
    return 1;
}

// From level 3 to 8 each kind of target lasts two levels, and its hint comes with the first of the
// two. Levels 1 and 2 use the basic targets, and from 9 on they are random.
void GameScene::initScenario(int level) {
    // Fallers join at level 7, the first level whose targets ask for them.
    d->generationFlags =
        level > 6 ? rules::kAllowJokers | rules::kAllowFallers : rules::kAllowJokers;
    GameTargetControl::TargetsType targetsType = GameTargetControl::Random;
    switch (level) {
        case 1:
            targetsType = GameTargetControl::Basic;
            break;
        case 2:
            targetsType = GameTargetControl::Basic;
            break;
        case 3:
            scheduleHints({"NumberHint"});
            targetsType = GameTargetControl::Number;
            break;
        case 4:
            targetsType = GameTargetControl::Number;
            break;
        case 5:
            scheduleHints({"ColorHint"});
            targetsType = GameTargetControl::Color;
            break;
        case 6:
            targetsType = GameTargetControl::Color;
            break;
        case 7:
            scheduleHints({"FallerHint"});
            targetsType = GameTargetControl::Fall;
            break;
        case 8:
            targetsType = GameTargetControl::Fall;
            break;
        case 9:
            scheduleHints({"LevelsHint"});
            break;
        default:
            break;
    }
    targetControl->createTargets(targetsType);
}

int GameScene::loadLevel(int level) {
    std::string text;
    // A pack that cannot be read leaves the text empty, and it goes through the same header check
    // as any other text.
    if (auto data = engine::Engine::instance().assets().read("default.zvt")) {
        text.assign(data->begin(), data->end());
    }
    std::istringstream stream(text);
    std::string error;
    if (!readSceneHeader(stream, level, error)) {
        std::cerr << "Error: " << error << '\n';
        refuseLevel(level, "The level pack is damaged");
        return 0;
    }
    // No notice here: loadSceneFromStream has already posted its own.
    if (loadSceneFromStream(stream, level) == 0) {
        return 0;
    }
    // The pack's targets are drawn from the whole palette; a generated level's are made for its
    // kinds, and its proof played them as they are.
    if (targetControl != nullptr) {
        // Only now does activeItems hold this level's kinds, since loading the section selects
        // them.
        targetControl->keepToKinds(activeItems);
    }
    return 1;
}

// Shared by pack and generated levels. The stream must already be past the header. The board is
// not touched until the section has been read and the pictures are known to be there, so a refused
// level leaves no half-filled field.
int GameScene::loadSceneFromStream(std::istringstream& stream, int level) {
    SceneLevel read;
    std::string error;
    if (!readSceneSection(stream, level, read, error)) {
        std::cerr << "Error: " << error << '\n';
        refuseLevel(level, "The level pack is damaged");
        return 0;
    }
    if (gameStock == nullptr || gameStock->items.size() < GameStock::kItemCount) {
        std::printf("Error: insufficient items loaded.\n");
        std::fflush(stdout);
        refuseLevel(level, "The game's pictures are missing");
        return 0;
    }
    // Early levels may draw from fewer kinds, so that a beginner finds chains; a count the game
    // cannot draw (an older pack's, or a damaged one) means all six.
    const bool drawable = read.kinds >= rules::kFewestKinds && read.kinds <= rules::kItemKinds;
    // Chosen before the level is applied, because the items that fill the field are drawn from
    // this list.
    selectActiveItems(drawable ? read.kinds : rules::kItemKinds);
    applySceneLevel(read);
    return 1;
}

// Puts the cause in front, as in "The level pack is damaged: level 12 cannot be loaded".
void GameScene::refuseLevel(int level, const std::string& cause) {
    postNotice(cause + ": level " + std::to_string(level) + " cannot be loaded");
}

// Expects the cells emptied by buildLevel: only field cells without an item get one, and cells
// outside the field stay empty.
void GameScene::applySceneLevel(const SceneLevel& level) {
    timeLeft = level.minutes * 60;
    rows = level.rows;
    columns = level.columns;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            PlaceInfo& cell = place(r, c);
            // The level's flags are packed by its own width, unlike the board's cells, which are
            // kMaxColumns apart. With 8 columns, row 2 and column 3 is flag 2 * 8 + 3 = 19.
            cell.flags = level.flags[static_cast<size_t>(r * columns + c)];
            if ((cell.flags & FieldCell) && cell.item == nullptr) {
                cell.item = generateGameItem(d->generationFlags, {});
            }
        }
    }
    // Done after the loop, since fieldRect() finds the field by the flags just set.
    if (screenLayout != nullptr) {
        screenLayout->setField(fieldRect());
    }
}

// The smallest rectangle, in screen coordinates, around all field cells; holes and empty margins
// of the level do not matter except at its edges.
QRect GameScene::fieldRect() const {
    // The bounds start inside out, so the first field cell sets all four; right stays -1 only when
    // there is none.
    int left = columns, right = -1, top = rows, bottom = -1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (cells[r * kMaxColumns + c].flags & FieldCell) {
                left = std::min(left, c);
                right = std::max(right, c);
                top = std::min(top, r);
                bottom = std::max(bottom, r);
            }
        }
    }
    // Without a field cell, as before any level is loaded, a board of 12 by 10 items stands in, so
    // callers still get a usable size.
    if (right < 0) {
        return QRect(boardX, boardY, 12 * scaler->itemWidth, 10 * scaler->itemHeight);
    }
    // Both ends count, hence the + 1: columns 2 to 9 are 8 items wide.
    return QRect(columnX[left], rowY[top], (right - left + 1) * scaler->itemWidth,
                 (bottom - top + 1) * scaler->itemHeight);
}

// The list is the first n kinds, so 4 gives 0, 1, 2, 3. Because of that an equal size means an
// equal list, and it is left alone.
void GameScene::selectActiveItems(int n) {
    if (static_cast<int>(activeItems.size()) == n) {
        return;
    }
    activeItems.clear();
    for (int kind = 0; kind < n; ++kind) {
        activeItems.push_back(kind);
    }
}

// The rules pick the kind and this only makes the item, which the caller then owns. When they find
// no kind to give, the result is null and the cell stays empty.
GameItem* GameScene::generateGameItem(int flags, std::set<int> const& excluded) {
    GameRandom random;
    const int kind = rules::drawItemKind(generation(activeItems, flags), random, excluded);
    return kind == rules::kNoItem ? nullptr : new GameItem(static_cast<unsigned char>(kind));
}

// The rules refill a board taken from boardState(), and only the items they report as created are
// carried over to the scene. True means at least one was added.
bool GameScene::fillEmptyFreeRows() {
    rules::Board board = boardState();
    rules::Generation g = generation(activeItems, d->generationFlags);
    GameRandom random;
    const rules::FixedList<rules::NewItem> created = rules::refill(board, g, random);
    for (const rules::NewItem& item : created) {
        PlaceInfo& cell = place(item.cell.row, item.cell.column);
        // The old pointer is overwritten without a delete, so this relies on the rules naming only
        // empty cells.
        cell.item = new GameItem(static_cast<unsigned char>(item.kind));
        cell.item->born();
    }
    return !created.empty();
}

void GameScene::loadRandomBackground() {
    qsrand();
    // The remainder keeps the index between 0 and kLevelBackgrounds - 1; the same picture may come
    // up twice running.
    const int index = qrand() % GameBackground::kLevelBackgrounds;
    background.switchImageAndScale(GameBackground::levelBackgroundPath(index), scaler->width,
                                   scaler->height);
}
