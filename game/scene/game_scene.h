// The game scene: the playfield object that owns the board's timers, the menu and the dialogs, and
// runs a level from set-up through the game cycle to its result. The managers it reaches for
// (tools, targets, hints, bonus, background) belong to the game world. The rules themselves are
// the rules step (game/rules); the scene's units (level set-up, chains, the cycle, the level flow)
// call it and act on its results; the repaint methods are defined with the playfield drawing.
#pragma once

#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "game/board/iscene.h"
#include "game/board/qgraphics_scene.h"
#include "game/core/calendar_day.h"
#include "game/ui/menu_backdrop.h"

class QButton;
class QTimer;
class QWidget;
class MenuWidget;
class ConfirmDialog;
class ScenePrivate;
struct SceneLevel;
namespace levels {
struct GeneratedLevel;
}  // namespace levels
namespace rules {
struct Board;
struct ChainOffer;
struct LevelState;
}  // namespace rules

// The scene is the backdrop of the menu it makes: the menu, one layer down, repaints the scene
// under itself while it slides.
class GameScene : public QGraphicsScene, public virtual IScene, public MenuBackdrop {
  public:
    enum STAT_CODE { STAT_LEVEL_WON = 0, STAT_LEVEL_FAILED = 1, STAT_GAME_WON = 2 };

    // Builds the scene with its dialogs, menu and timers; no timer runs yet. The game world then
    // makes the managers and calls initGame and loadRandomBackground.
    explicit GameScene(QWidget* parent);
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;
    ~GameScene() override;

    // Routes the scene's four timers; any other timer is ignored.
    void timerEvent(QObject* timer) override;
    // The scene's slots of slot_id (game/core/signal_ids.h); any other number does nothing.
    void executeSlot(int slot) override;
    // The menu's backdrop repaint: update(flag).
    void updateGameScene(bool flag) override { update(flag); }
    // The playfield repaint; the rectangle is not used.
    virtual void drawBackground(QPainter* painter, QRect const& rect);

    // Set-up and graphics.
    void initGame();
    // Reads the hints shown and the pack's level count for the current player.
    void initProfile();
    void initTheme() {}
    // Recomputes the cell positions and rebuilds every scaled picture.
    void initGraphics();

    // What the scene plays (or, back in the menu, played last): a level of the pack, one of the
    // levels after it, or the daily level.
    enum class PlayKind { Pack, Beyond, Daily };
    // Level set-up of the pack: 1 when the level runs (or the pack is complete), 0 when it cannot
    // be built.
    int initLevel(int level);
    // Makes (or takes the one made last) and sets up level `level` after the pack, or the day's
    // level; 0, the player told with a notice, when it cannot be made or built.
    int initBeyondLevel(int level);
    int initDailyLevel(const CalendarDay& day);
    PlayKind playKind() const { return playKind_; }
    // The generated level being played; null on a level of the pack.
    const levels::GeneratedLevel* generatedLevel() const;
    // The day of the daily level being played.
    const CalendarDay& dailyDay() const { return dailyDay_; }
    // The stars the last result of the daily level earned (0 for a loss), counted or practice.
    int dailyStars() const { return dailyStars_; }
    // Generation flags, hints and targets of the level.
    void initScenario(int level);
    // Reads "default.zvt" and loads the level's section; 1 on success.
    int loadLevel(int level);
    // Finds the level's section in a stream positioned after the header and fills the field.
    int loadSceneFromStream(std::istringstream& stream, int level);
    // Tells the player why the level could not be set up ("The level pack is damaged").
    void refuseLevel(int level, const std::string& cause);
    // Active kinds 0 to n - 1, unless the list already holds n entries.
    void selectActiveItems(int n);
    // A new idle item of a random active kind, or a joker or faller as the flags allow.
    GameItem* generateGameItem(int flags, std::set<int> const& excluded);
    // A fading-in item for every empty spawn cell; true when any was created.
    bool fillEmptyFreeRows();
    void loadRandomBackground();

    // Pointer input: positions are latched for the next game cycle.
    void mousePressEvent(QGraphicsSceneMouseEvent* event);
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event);
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event);
    // Consumes one latched event: press, else drag, else release, else hover.
    void checkMouseActions();
    void checkMouseClick();
    void checkMouseDrag();
    void checkMouseRelease();
    // Screen position to cell position (x = column, y = row); (-1, -1) left of or above the board.
    QPoint itemCoord(QPoint const& position) const;
    // Deletes the items whose death was scheduled, each dropping away as a picture.
    void removeScheduledItems();

    // The game cycle and its steps.
    void nextCycle();
    void advanceTempItems();
    void checkFallingTargets();
    // One falling step for the whole field; true when any item moved.
    bool checkFallItems();
    // Whether the board offers a chain of three; fills the three possible-move cells with one,
    // or with (-1, -1) when there is none.
    bool checkAvailableMoves();
    // The slow step's look at the board after falling: re-finds a shown chain while items move;
    // on a settled board without any chain, shuffles the idle items once with the mixer's sound,
    // giving up after a bounded run of shuffles that found none.
    void checkStuckBoard(bool settled);
    // Hides the possible-move highlight and starts its 10 s wait afresh.
    void restartMoveCheck();
    // Repaint: hides every sprite, then drawBackground with a fresh painter.
    void update(bool flag);

    // Timer control.
    void disableTimers();
    // Stops all but the cycle timer (animations go on under a dialog) and repaints.
    void disableTimersButAdvance();
    void enableTimers();

    // Level flow.
    // Ends the start-up reveal: the level becomes playable unless a hint is up.
    void enterLevel();
    void countTime();
    void countBonusTime();
    void levelWon();
    void levelFailed();
    // One step of the won level's count-up: a second left becomes two points in the dialog.
    void countUpStatistics();
    // Opens the end-of-level dialog of the code.
    void showStatictics(STAT_CODE code);
    // Closes whichever result dialog is open, with its buttons and its hold on presses.
    void closeResultDialogs();
    // Whether the level's outcome is settled: every target filled, or the results up. The board
    // then takes no chain.
    bool levelDecided() const;
    void pauseGame();
    void continueGame();
    void runNextLevel();
    void exitToMainMenu();
    // The back key: abandons the level for the title screen.
    void backToMainMenu();
    void on_menuNew() {}
    void on_menuContinue();
    void on_menuPauseBack();
    void on_menuLevelPack() {}
    void on_menuRestartLevel() {}
    void on_menuAbandonGame() {}
    void on_menuThemeChanged();
    void on_menuGameStart();
    // The title's or the map's Daily: the day's level, from the engine clock's date.
    void on_menuDaily();

    // Playfield drawing.
    // The three counters with their icons and the time bar.
    void updateCounters(QPainter& painter);
    // One frame of the start-up reveal; its end calls enterLevel.
    void drawLevelStartup(QPainter& painter);
    // Hooks for drawing on the background pixmap; both leave it unchanged.
    void drawConcretesOnBackground();
    void drawHUDonBackground();
    // The possible-move highlight: a pulsing selection mark over the three cells of the move
    // check.
    void drawMoveHighlight(QPainter& painter);

    // Emits the "board" trace event: the item kinds of the field, -1 for an empty field cell and
    // -2 for a cell outside it.
    void traceBoard() const;

    unsigned char rebuildFlag = 0;
    unsigned char paintingFlag = 0;
    unsigned char inputBlocked = 0;
    QPoint pressPoint;
    QPoint releasePoint;
    QPoint dragPoint;
    QPoint hoverPoint;
    QPoint moveCell1;  // possible-move highlight
    QPoint moveCell2;
    QPoint moveCell3;
    unsigned char moveVisible = 0;
    double moveOpacity = 0.0;
    double moveStep = 0.0;
    std::unique_ptr<QTimer> cycleTimer;      // 25 ms
    std::unique_ptr<QTimer> clockTimer;      // 1000 ms
    std::unique_ptr<QTimer> bonusTimer;      // 500 ms
    std::unique_ptr<QTimer> moveCheckTimer;  // 10000 ms
    std::unique_ptr<QTimer> countUpTimer;    // 1000 ms first, then 10 ms
    int shuffleTries = 0;  // shuffles in a row that left the board without a chain
    int cycleCountdown = 0;
    std::unique_ptr<MenuWidget> menu;
    std::unique_ptr<ConfirmDialog> confirmDialog;
    unsigned char resultsShown = 0;
    unsigned char startupFlag = 0;
    int startupColumnProgress = 0;
    int startupRowProgress = 0;
    std::unique_ptr<ScenePrivate> d;
    std::unique_ptr<QButton> pauseButton;

  private:
    // initLevel without its trace event; plays `generated` instead of the pack's level when set.
    int buildLevel(int level, const levels::GeneratedLevel* generated = nullptr);
    // Targets, flags and field of a generated level; 1 on success.
    int loadGeneratedLevel(const levels::GeneratedLevel& level);
    // The generated level of the key, made once: the last one made is kept and used again.
    // Null, the player told why, when it cannot be made.
    const levels::GeneratedLevel* generated(const std::string& key, int level,
                                            const CalendarDay* day);
    // Sets up a generated level with its trace event; the kind and number shown with it.
    int startGenerated(PlayKind kind, int number, const levels::GeneratedLevel* level);
    // The result of a generated level: recorded, saved and shown.
    void generatedLevelWon();
    void generatedLevelFailed();
    // Leaves a finished or abandoned daily level for where it was opened: the map or the title.
    void leaveDaily();
    // The level's name for the player: "Level 7", or "Daily".
    std::string levelName() const;
    // Puts a validated level record into the emptied board.
    void applySceneLevel(const SceneLevel& level);
    // The design rectangle around the level's field cells (the whole 12 x 10 box for none).
    QRect fieldRect() const;
    // The board's cells as the rules see them.
    rules::Board boardState() const;
    // The targets left and the clock, for the level's decision.
    rules::LevelState levelState() const;
    // The chain kind recomputed from the cells still holding items.
    int recountChainKind() const;
    // The effects of a chain the rules took, in the order the player sees them: the items go
    // with their sparkles, the score, its popup, the targets, the longest-chain notice, the tool
    // bar and the trace.
    void takeChain(const rules::ChainOffer& offer);
    // Appends a cell and the item linked there to the chain.
    void linkCell(QPoint const& cell);
    // Ends a held chain that may no longer stand: dropped once the level is decided, otherwise
    // cut back to the cells that still hold their linked items and then released.
    void checkHeldChain();

    PlayKind playKind_ = PlayKind::Pack;
    std::unique_ptr<levels::GeneratedLevel> generated_;  // the last one made
    std::string generatedKey_;                           // what it was made for
    CalendarDay dailyDay_;
    int dailyStars_ = 0;
    bool dailyFromMap_ = false;
};
