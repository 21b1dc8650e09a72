// The game scene's life: construction with the dialogs, menu and timers it wires up, graphics
// set-up, and the timer and slot dispatch. The managers it reaches for are the game world's.
#include "game/scene/game_scene.h"

#include <vector>

#include "game/core/qtimer.h"
#include "game/core/signal_ids.h"
#include "game/core/trace.h"
#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/effects/particles.h"
#include "game/levels/generated_level.h"
#include "game/media/surface.h"
#include "game/profile/game_profile.h"
#include "game/scene/scene_private.h"
#include "game/targets/target_control.h"
#include "game/toolkit/buttons.h"
#include "game/tools/game_bonus.h"
#include "game/tools/tool_set.h"
#include "game/ui/dialogs.h"
#include "game/ui/hint_balloon_pictures.h"
#include "game/ui/hint_control.h"
#include "game/ui/menu_widget.h"
#include "game/ui/panels.h"

namespace {

// The timer is set up but not started. Its address is what timerEvent later compares to find out
// which timer fired.
std::unique_ptr<QTimer> makeTimer(GameScene* owner, int interval) {
    auto timer = std::make_unique<QTimer>(owner);
    timer->setTarget(owner);
    timer->setInterval(interval);
    return timer;
}

}  // namespace

GameScene::GameScene(QWidget* parent) : QGraphicsScene(parent) {
    pauseButton = std::make_unique<QButton>(this);
    pauseButton->setGeometory(scaler->X(872) + 40, scaler->Y(555) + 40, scaler->X(54),
                              scaler->Y(54));
    pauseButton->setPixmap("images/pause.png");
    pauseButton->hide();
    // Board presses and drags are ignored until this is cleared, which nextCycle does when it
    // starts the clock.
    inputBlocked = 1;

    d = std::make_unique<ScenePrivate>();

    // Must come before the three result dialogs, which are each given its pointer.
    d->panelControl = std::make_unique<GamePanelControl>(this);
    d->levelWinDialog = std::make_unique<LevelWinDialog>(d->panelControl.get());
    d->levelFailDialog = std::make_unique<LevelFailDialog>(d->panelControl.get());
    d->gameWinDialog = std::make_unique<GameWinDialog>(d->panelControl.get());
    // A connection carries a slot number, not a function: the signal ends up in executeSlot, so a
    // new slot also needs a case there.
    connectSignalSlot(d->levelWinDialog.get(), signal_id::kNextLevel, this, slot_id::kRunNextLevel);
    connectSignalSlot(d->levelWinDialog.get(), signal_id::kExitToMenu, this,
                      slot_id::kExitToMainMenu);
    // Shares its slot with the win dialog's next-level signal, so a change to runNextLevel affects
    // both outcomes.
    connectSignalSlot(d->levelFailDialog.get(), signal_id::kNextLevel, this,
                      slot_id::kRunNextLevel);
    connectSignalSlot(d->levelFailDialog.get(), signal_id::kExitToMenu, this,
                      slot_id::kExitToMainMenu);
    connectSignalSlot(d->gameWinDialog.get(), signal_id::kExitToMenu, this,
                      slot_id::kExitToMainMenu);

    menu = std::make_unique<MenuWidget>(nullptr, this);
    connectSignalSlot(menu.get(), signal_id::kMenuContinue, this, slot_id::kMenuContinue);
    connectSignalSlot(menu.get(), signal_id::kMenuResume, this, slot_id::kMenuPauseBack);
    connectSignalSlot(menu.get(), signal_id::kMenuStart, this, slot_id::kMenuGameStart);
    connectSignalSlot(menu.get(), signal_id::kMenuDaily, this, slot_id::kMenuDaily);
    confirmDialog = std::make_unique<ConfirmDialog>(nullptr);
    confirmDialog->hide();

    // 25 ms makes 40 cycles a second; the slow step on every fifth cycle therefore comes about
    // every 125 ms.
    cycleTimer = makeTimer(this, 25);
    clockTimer = makeTimer(this, 1000);
    bonusTimer = makeTimer(this, 500);
    moveCheckTimer = makeTimer(this, 10000);
    countUpTimer = makeTimer(this, 1000);
}

// The timers go with their members: a timer left in the timer list would call into the destroyed
// scene.
GameScene::~GameScene() = default;

void GameScene::initGame() {
    rebuildFlag = 1;
    setDefaultGameCursor();
    // With no rows and columns, the loops over the board, such as those in nextCycle, have nothing
    // to visit until a level is set up.
    rows = 0;
    columns = 0;
    initProfile();
    gameBonus->setupItems(6);
    rebuildFlag = 0;
}

void GameScene::initProfile() {
    // Without a profile the hints and levelCount stay as they were.
    if (gameProfile == nullptr) {
        return;
    }
    PlayerInfo* player = gameProfile->currentPlayer();
    hintControl->readProfile(player);
    // The count depends on the current player's pack, so it goes stale when the player or pack
    // changes; the kInitProfile slot reads it again.
    levelCount = gameProfile->levelPackCount(player->levelPack);
}

void GameScene::initGraphics() {
    boardX = scaler->X(92);
    boardY = scaler->Y(10) + 40;
    // Filled up to the maximum size rather than the current level's, so a level of another size
    // needs no new tables. This is the inverse of itemCoord: with boardX 100 and itemWidth 48,
    // column 3 starts at 244, and x from 244 to 291 maps back to 3. A change to one has to be
    // matched in the other.
    for (int c = 0; c < kMaxColumns; ++c) {
        columnX[c] = itemColumnX[c] = boardX + c * scaler->itemWidth;
    }
    for (int r = 0; r < kMaxRows; ++r) {
        rowY[r] = itemRowY[r] = boardY + r * scaler->itemHeight;
    }
    gameStock->drawProgressItem(2);
    gameStock->initGraphics();
    gameStock->drawProgressItem(3);
    toolset->initGraphics();
    menu->initGraphics();
    gameBonus->initGraphics(this);
    gameStock->drawProgressItem(4);
    targetControl->initGraphics();
    // Decoded beside the title screen: a released chain's sparkles and the balloon of the level's
    // dialogs are otherwise first loaded inside the frame that shows them.
    ParticleEmitterPrivate::loadShapesAhead();
    IMG_LoadAhead({HintPictures::kBalloonName, HintPictures::kTailName});
    gameStock->drawProgressItem(5);
    drawConcretesOnBackground();
    drawHUDonBackground();
}

void GameScene::timerEvent(QObject* timer) {
    if (timer == cycleTimer.get()) {
        nextCycle();
    } else if (timer == clockTimer.get()) {
        countTime();
    } else if (timer == bonusTimer.get()) {
        countBonusTime();
    } else if (timer == moveCheckTimer.get()) {
        // checkAvailableMoves also stores the three cells that drawMoveHighlight marks, so the
        // flag and the cells always come from the same search.
        moveVisible = checkAvailableMoves() ? 1 : 0;
        // The pulse starts from invisible, whatever opacity the last highlight ended with.
        moveOpacity = 0.0;
        moveStep = 0.02;
        // Works as a one-shot: running on, it would reset the opacity and break the pulse every 10
        // s. restartMoveCheck starts the wait again.
        moveCheckTimer->stop();
    } else if (timer == countUpTimer.get()) {
        countUpStatistics();
    }
}

void GameScene::executeSlot(int slot) {
    switch (slot) {
        case slot_id::kRunNextLevel:
            runNextLevel();
            break;
        case slot_id::kExitToMainMenu:
            exitToMainMenu();
            break;
        case slot_id::kMenuNew:
            on_menuNew();
            break;
        case slot_id::kMenuContinue:
            on_menuContinue();
            break;
        case slot_id::kMenuPauseBack:
            on_menuPauseBack();
            break;
        case slot_id::kMenuLevelPack:
            on_menuLevelPack();
            break;
        case slot_id::kMenuRestartLevel:
            on_menuRestartLevel();
            break;
        case slot_id::kMenuAbandonGame:
            on_menuAbandonGame();
            break;
        case slot_id::kMenuThemeChanged:
            on_menuThemeChanged();
            break;
        case slot_id::kMenuGameStart:
            on_menuGameStart();
            break;
        // Lets a sender have the player's data read again without the rest of initGame, which
        // would also empty the board.
        case slot_id::kInitProfile:
            initProfile();
            break;
        case slot_id::kMenuDaily:
            on_menuDaily();
            break;
        default:
            break;
    }
}

void GameScene::traceBoard() const {
    // Leaves early so that the list is not built when nobody records it.
    if (!isTracing()) {
        return;
    }
    std::vector<int> kinds;
    kinds.reserve(static_cast<size_t>(rows * columns));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Rows in cells are kMaxColumns apart whatever the level's width: row 2, column 3 is
            // at 2 * kMaxColumns + 3. The traced list is packed instead, so with 8 columns the
            // same cell is entry 2 * 8 + 3 = 19.
            const PlaceInfo& cell = cells[r * kMaxColumns + c];
            // Tested before the item, so a cell outside the field is traced as -2 whatever it
            // holds.
            if (!(cell.flags & FieldCell)) {
                kinds.push_back(-2);
            } else {
                kinds.push_back(cell.item != nullptr ? cell.item->kind : -1);
            }
        }
    }
    traceEvent("board", {traceNumber("rows", rows), traceNumber("columns", columns),
                         traceNumbers("cells", kinds.data(), kinds.size())});
}
