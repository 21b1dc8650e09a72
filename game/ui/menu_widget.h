// The main menu: a column of picture buttons shown as the title screen (idle) or as a panel over
// the game frame (non-idle), the options and help screens as pages, a 50 ms repaint timer that
// runs exactly while the menu is active, and the signals that tell the scene what was chosen
// (15 Start and a level chosen on the map, 16 Daily on the title or the map, 8 Next, 10 Resume).
// The title offers Start to a new player and Continue once there is progress, and Daily always;
// Continue and Levels open the level map. ConfirmDialog
// is an empty widget kept beside it.
#pragma once

#include <cstdint>

#include "game/toolkit/widget.h"

class QButton;
class QPixmap;
class QTimer;
class HelpWidget;
class LevelMap;
class MenuBackdrop;
class OptionWidget;

class MenuWidget : public QWidget {
  public:
    enum MenuState { ContinueOffered = 1, GamePaused = 2, AfterResult = 3 };
    enum Page { MainPage = 0, OptionsPage = 1, MapPage = 2, HelpPage = 10 };

    // While the menu slides over the game, each repaint first has the backdrop repaint the scene
    // under it; without a backdrop only the menu is drawn.
    explicit MenuWidget(QWidget* parent = nullptr, MenuBackdrop* backdrop = nullptr);
    // Deletes the buttons, the two screens, the timer and the panel image.
    ~MenuWidget() override;
    MenuWidget(const MenuWidget&) = delete;
    MenuWidget& operator=(const MenuWidget&) = delete;

    // Shows or hides the menu; the repaint timer runs exactly while it is active.
    void activate(bool on);
    bool isActive() const { return active; }
    // True on the title screen (busy 0).
    bool isIdleState() const { return busy == 0; }
    // True while the options or help screen is the current page.
    bool isShowingSubWidget() const { return currentPage != MainPage; }
    void setCurrentIndex(int page) { currentPage = page; }
    // Shows exactly one of Continue, Resume and Next; any other value changes nothing.
    void setMenuState(MenuState state);
    // Lays the menu and its buttons out with the top at y, for the current state.
    void setPosition(int y);
    // Back to the title screen layout: Start for a new player, else Continue; Levels always.
    void showIdleState();
    // The level map over the title screen, the level to play next in view.
    void openMap();
    void initGraphics();
    // Lays the menu out at its usual top; the argument is not used.
    void onCurrentChanged(int index);

    // The game frame or the menu background, then the current page.
    void paint(QPainter& painter) override;
    // The main page's part of the screen (design pixels): the logo above the buttons on the
    // title screen, above the panel over the game.
    QRect mainPageRect() const;
    // The same over the game, where the scene draws the logo before the menu draws its panel.
    static QRect overGameRect();
    // paint, on the title screen only.
    void paintIdleState(QPainter& painter);
    // A full repaint of the menu: every sprite hidden, then paint.
    void update();
    // The repaint timer repaints; any other timer is ignored.
    void timerEvent(QObject* timer) override;
    // The current page's screen, or the first main button under the press.
    void mousePressEvent(QMouseEvent const& event) override;
    // The rest of a touch: the level map scrolls with the finger and acts when it lifts.
    void mouseMoveEvent(QMouseEvent const& event);
    void mouseReleaseEvent(QMouseEvent const& event);
    void setMenuPage(int) {}
    void showNormal() {}

    bool active = false;
    QTimer* repaintTimer = nullptr;     // owned
    QButton* startButton = nullptr;     // owned
    QButton* optionsButton = nullptr;   // owned
    QButton* helpButton = nullptr;      // owned
    QButton* continueButton = nullptr;  // owned
    QButton* resumeButton = nullptr;    // owned
    QButton* nextButton = nullptr;      // owned
    QButton* levelsButton = nullptr;    // owned
    QButton* dailyButton = nullptr;     // owned; on the title always
    // The level a kMenuStart signal starts: 1 from Start, the chosen one from the map.
    int chosenLevel = 1;
    // Whether the latest kMenuDaily came from the map (else from the title), where it leads back.
    bool dailyFromMap = false;
    int32_t currentPage = MainPage;
    int32_t busy = 0;                      // 0: title screen, 1: over the game
    HelpWidget* helpWidget = nullptr;      // owned
    OptionWidget* optionWidget = nullptr;  // owned
    LevelMap* levelMap = nullptr;          // owned
    QPixmap* menuPanelImage = nullptr;     // owned
    // The title background without the name, loaded the first time a window's shape crops the
    // background; the logo shows the name then.
    QPixmap* skyImage = nullptr;  // owned

  private:
    // The menu's top in every layout.
    static int menuTop();
    // Where the logo shows on the title screen (idle) or over the game.
    static QRect logoRect(bool idle);
    // On the title screen of a window the design does not fit as it is: the sky to the edges,
    // the logo above the buttons.
    void paintTitleBackground(QPainter& painter);
    // Plays the click sound when there is a sound engine.
    static void playClick();
    // Start for a new player, Continue once a level is won.
    void showTitleButtons();
    // Leaves the title screen: busy 1 and the non-idle layout.
    void leaveIdleState();
    // Leaves the title (or the map over it) for the daily level.
    void startDaily(bool fromMap);
    // Emits the "menu" trace event.
    void traceState() const;

    MenuBackdrop* backdrop_ = nullptr;  // not owned
};

// An empty widget: the QWidget defaults draw and handle nothing.
class ConfirmDialog : public QWidget {
  public:
    explicit ConfirmDialog(QWidget* parent = nullptr) : QWidget(parent) {}
};
