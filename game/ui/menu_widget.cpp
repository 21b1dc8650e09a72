// The main menu: its buttons and sub-screens, the two layouts (title screen and over the game),
// the repaint driven by its own timer while active, and the press handling that turns a button
// into a page change or a signal for the scene.
#include "game/ui/menu_widget.h"

#include <algorithm>

#include "game/core/qtimer.h"
#include "game/core/signal_ids.h"
#include "game/core/sound_ids.h"
#include "game/core/trace.h"
#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/media/surface.h"
#include "game/profile/game_profile.h"
#include "game/sound/game_sound.h"
#include "game/toolkit/buttons.h"
#include "game/toolkit/painter.h"
#include "game/toolkit/pixmap.h"
#include "game/ui/help_widget.h"
#include "game/ui/level_map.h"
#include "game/ui/map_progress.h"
#include "game/ui/menu_backdrop.h"
#include "game/ui/notice_banner.h"
#include "game/ui/option_widget.h"

namespace {

// Runs one menu in two states told apart by busy: the title draws its own background, while the
// panel over the game has the backdrop repaint the scene first. The timer leads through update to
// paint, which draws the page in currentPage; presses go to that same page, and moves and releases
// matter only to the level map. A choice that starts play first stores its details and switches to
// the layout over the game, then emits its signal, so a receiver finds the state settled. The
// buttons live as long as the widget and are only shown, hidden and moved.
constexpr int kRepaintInterval = 50;

// The caller passes y already scaled, while x and the size are scaled here. The button gets no
// parent, so the menu's destructor has to delete it. Its x is provisional: setPosition later
// centres the column.
QButton* makeButton(const char* picture, int y) {
    QButton* button = new QButton(nullptr);
    button->setGeometory(scaler->X(25), y, scaler->X(252), scaler->Y(92));
    button->setPixmap(picture);
    return button;
}

// The smallest rectangle holding both. The right edge is left plus width: spans 312 to 712 and 387
// to 639 give left 312, right 712 and so width 400.
QRect unite(const QRect& a, const QRect& b) {
    const int left = std::min(a.left(), b.left());
    const int top = std::min(a.top(), b.top());
    const int right = std::max(a.left() + a.width(), b.left() + b.width());
    const int bottom = std::max(a.bottom(), b.bottom());
    return QRect(left, top, right - left, bottom - top);
}

void setShown(QButton* button, bool shown) {
    if (shown) {
        button->show();
    } else {
        button->hide();
    }
}

}  // namespace

MenuWidget::MenuWidget(QWidget* parent, MenuBackdrop* backdrop)
    : QWidget(parent), backdrop_(backdrop) {
    // setPosition centres the menu by this width, and the panel picture is drawn into this
    // geometry.
    setGeometory(0, 0, scaler->X(300), scaler->Y(400));

    repaintTimer = new QTimer(this);
    repaintTimer->setInterval(kRepaintInterval);
    repaintTimer->setTarget(this);

    const int y0 = screenOffsetY();
    startButton = makeButton("images/start.png", y0 + scaler->Y(40));
    optionsButton = makeButton("images/options.png", y0 + scaler->Y(140));
    helpButton = makeButton("images/help.png", y0 + scaler->Y(240));
    continueButton = makeButton("images/continue.png", y0 + scaler->Y(40));
    levelsButton = makeButton("images/levels.png", y0 + scaler->Y(340));
    resumeButton = makeButton("images/resume.png", y0 + scaler->Y(340));
    nextButton = makeButton("images/next.png", y0 + scaler->Y(340));
    dailyButton = makeButton("images/daily.png", y0 + scaler->Y(450));
    // Comes after all the buttons are made, because it shows or hides them through their pointers.
    showTitleButtons();
    resumeButton->hide();
    nextButton->hide();

    menuPanelImage = new QPixmap(std::string("images/panel-menu.png"));
    if (gameStock != nullptr) {
        gameStock->drawProgressItem(1);
    }

    // The menu passes itself as both menu and parent, because the options screen calls the menu's
    // update after a switch changes.
    optionWidget = new OptionWidget(this, this);
    optionWidget->setGeometory(scaler->X(312), y0 + scaler->Y(66), scaler->X(400), scaler->Y(548));
    optionWidget->setBackButtonPixmap("images/options-back.png");

    helpWidget = new HelpWidget(this, this);
    helpWidget->setGeometory(scaler->X(100), y0 + scaler->Y(70), scaler->X(824), scaler->Y(540));
    helpWidget->setBackButtonPixmap("images/help-back.png");

    levelMap = new LevelMap();
}

MenuWidget::~MenuWidget() {
    delete startButton;
    delete optionsButton;
    delete helpButton;
    delete continueButton;
    delete resumeButton;
    delete nextButton;
    delete levelsButton;
    delete dailyButton;
    delete levelMap;
    delete optionWidget;
    delete helpWidget;
    delete repaintTimer;
    delete menuPanelImage;
    // Still null if no title screen was painted in a cropped layout; deleting null does nothing.
    delete skyImage;
}

int MenuWidget::menuTop() {
    return scaler->Y(208) + screenOffsetY();
}

// The logo keeps a fixed 400 by 120 size and only its place depends on the scale. On the title at
// 1:1 it starts 128 above the menu's top, which leaves a gap of 8 below it.
QRect MenuWidget::logoRect(bool idle) {
    const int width = 400;
    const int height = 120;
    // Over the game the scene draws it where the title's name would be.
    const int top = idle ? menuTop() - scaler->Y(128) : scaler->Y(72) + 40;
    return QRect((scaler->width - width) / 2, top, width, height);
}

// The panel here repeats the size set in the constructor and the centring done by setPosition;
// change them together, or the area reserved for the menu no longer matches what is drawn.
QRect MenuWidget::overGameRect() {
    const QRect panel((scaler->width - scaler->X(300)) / 2, menuTop(), scaler->X(300),
                      scaler->Y(400));
    return unite(logoRect(false), panel);
}

// On the title only visible buttons count, so the result follows showTitleButtons and the latest
// setPosition.
QRect MenuWidget::mainPageRect() const {
    if (!isIdleState()) {
        return overGameRect();
    }
    QRect shown = logoRect(true);
    for (QButton* button :
         {startButton, optionsButton, helpButton, continueButton, levelsButton, dailyButton}) {
        if (button->isVisible()) {
            shown = unite(shown, button->geometry);
        }
    }
    // Room for a notice under the buttons, where the design's own layout has it anyway.
    const NoticeBanner* notices = NoticeBanner::current();
    if (notices != nullptr && !notices->front().empty() && screenLayout != nullptr &&
        screenLayout->shape() != LayoutShape::Design) {
        shown = unite(shown, NoticeBanner::designRect());
    }
    return shown;
}

void MenuWidget::paintTitleBackground(QPainter& painter) {
    if (skyImage == nullptr) {
        skyImage = new QPixmap(std::string("images/bg_menu_sky.png"));
    }
    // The sky is placed as backdrop, but the logo below uses the same part and rectangle as the
    // buttons, so that both are placed alike. Other pages get the sky without the logo.
    useLayoutPart(LayoutPart::Backdrop);
    painter.drawPixmap(0, 0, *skyImage);
    if (currentPage == MainPage) {
        useLayoutPart(LayoutPart::Menu, mainPageRect());
        painter.drawPixmap(logoRect(true), gameStock->logo);
    }
}

void MenuWidget::playClick() {
    if (sndEngine != nullptr) {
        sndEngine->playSound(sound_id::kUnblock);
    }
}

void MenuWidget::traceState() const {
    traceEvent("menu",
               {traceNumber("active", active ? 1 : 0), traceNumber("idle", isIdleState() ? 1 : 0),
                traceNumber("page", currentPage)});
}

void MenuWidget::activate(bool on) {
    active = on;
    if (on) {
        repaintTimer->start();
    } else {
        repaintTimer->stop();
    }
    traceState();
}

void MenuWidget::setMenuState(MenuState state) {
    // Values outside the enum's three return before any button changes, so the earlier choice
    // stays on screen.
    if (state != ContinueOffered && state != GamePaused && state != AfterResult) {
        return;
    }
    setShown(continueButton, state == ContinueOffered);
    setShown(resumeButton, state == GamePaused);
    setShown(nextButton, state == AfterResult);
}

// Chooses between two columns by busy. At 1:1 with y 208, the title has Start or Continue at 208,
// Options at 318, Help at 428, Levels at 528 and Daily at 628; over the game Options is at 253,
// Help at 363, Resume or Next at 463 and Continue at 473.
void MenuWidget::setPosition(int y) {
    const int left = (scaler->width - width()) / 2;
    move(left, y);
    const int buttonX = left + scaler->X(25);
    const bool idle = isIdleState();
    startButton->move(buttonX, idle ? y : y + scaler->Y(20));
    optionsButton->move(buttonX, y + scaler->Y(idle ? 110 : 45));
    helpButton->move(buttonX, y + scaler->Y(idle ? 220 : 155));
    // On the title Continue takes Start's place: the two never show together there.
    continueButton->move(buttonX, idle ? y : y + scaler->Y(265));
    levelsButton->move(buttonX, y + scaler->Y(320));
    dailyButton->move(buttonX, y + scaler->Y(420));
    resumeButton->move(buttonX, y + scaler->Y(idle ? 320 : 255));
    nextButton->move(buttonX, y + scaler->Y(idle ? 320 : 255));
    // This only hides the title's own buttons; returning to the title needs showTitleButtons to
    // bring them back.
    if (!idle) {
        startButton->hide();
        levelsButton->hide();
        dailyButton->hide();
    }
}

void MenuWidget::showTitleButtons() {
    // Progress is kept whatever the player taps: with some, the way in is the map.
    const bool progress = map_progress::nextLevel() > 1;
    setShown(startButton, !progress);
    setShown(continueButton, progress);
    levelsButton->show();
    dailyButton->show();
}

void MenuWidget::showIdleState() {
    // Cleared before setPosition, which would otherwise pick the layout over the game and hide the
    // title buttons again.
    busy = 0;
    // In the title layout Resume, Next and Levels share one place, so the first two have to go.
    resumeButton->hide();
    nextButton->hide();
    showTitleButtons();
    setPosition(menuTop());
}

void MenuWidget::openMap() {
    currentPage = MapPage;
    levelMap->open();
    traceState();
}

void MenuWidget::initGraphics() {
    onCurrentChanged(currentPage);
}

void MenuWidget::onCurrentChanged(int) {
    setPosition(menuTop());
}

void MenuWidget::leaveIdleState() {
    // Set before the layout call, which reads it.
    busy = 1;
    setPosition(menuTop());
}

// The page returns to the main one, so the menu does not come back on the map, and the signal goes
// last, when dailyFromMap and the layout are already set.
void MenuWidget::startDaily(bool fromMap) {
    dailyFromMap = fromMap;
    currentPage = MainPage;
    leaveIdleState();
    emitSignal(this, signal_id::kMenuDaily);
}

void MenuWidget::paint(QPainter& painter) {
    // Over the game the scene is repainted first and the menu drawn on top. Without a backdrop, or
    // on the title without gameStock, the background is skipped but the page is still drawn.
    if (busy != 0) {
        if (backdrop_ != nullptr) {
            backdrop_->updateGameScene(false);
        }
    } else if (gameStock != nullptr) {
        if (screenLayout != nullptr && screenLayout->shape() != LayoutShape::Design) {
            paintTitleBackground(painter);
        } else {
            useLayoutPart(LayoutPart::Backdrop);
            painter.drawPixmap(0, 0, gameStock->menuBackground);
        }
    }
    switch (currentPage) {
        case HelpPage:
            helpWidget->paint(painter);
            break;
        case OptionsPage:
            optionWidget->paint(painter);
            break;
        case MapPage:
            levelMap->paint(painter);
            break;
        case MainPage:
            // The background step may have left another layout part in use, so the menu's is
            // selected again before its panel and buttons.
            useLayoutPart(LayoutPart::Menu, mainPageRect());
            if (busy != 0) {
                painter.drawPixmap(geometry, *menuPanelImage);
            }
            for (QButton* button : {startButton, optionsButton, continueButton, helpButton,
                                    resumeButton, nextButton, levelsButton, dailyButton}) {
                button->paint(painter);
            }
            break;
        default:
            break;
    }
}

void MenuWidget::paintIdleState(QPainter& painter) {
    if (busy == 0) {
        paint(painter);
    }
}

void MenuWidget::update() {
    // Declared before the painter, so it is destroyed after it and spans the whole paint.
    const ScreenRepaint repaint;
    QPainter painter;
    paint(painter);
}

void MenuWidget::timerEvent(QObject* timer) {
    if (timer == repaintTimer) {
        // The map advances before the repaint, so each tick draws its newest state.
        if (currentPage == MapPage) {
            levelMap->step();
        }
        update();
    }
}

void MenuWidget::mousePressEvent(QMouseEvent const& event) {
    if (currentPage == HelpPage) {
        helpWidget->mousePressEvent(event);
        return;
    }
    if (currentPage == OptionsPage) {
        optionWidget->mousePressEvent(event);
        return;
    }
    const QPoint p(event.x, event.y);
    if (currentPage == MapPage) {
        levelMap->press(p);
        return;
    }
    // setCurrentIndex stores any number, so a page without a screen takes no presses.
    if (currentPage != MainPage) {
        return;
    }
    // The first button hit wins. Start resets chosenLevel, which may still hold a level picked
    // earlier on the map.
    if (startButton->contains(p)) {
        playClick();
        chosenLevel = 1;
        leaveIdleState();
        emitSignal(this, signal_id::kMenuStart);
    } else if (optionsButton->contains(p)) {
        playClick();
        currentPage = OptionsPage;
    } else if (helpButton->contains(p)) {
        playClick();
        currentPage = HelpPage;
    } else if (resumeButton->contains(p)) {
        busy = 1;
        playClick();
        setPosition(menuTop());
        emitSignal(this, signal_id::kMenuResume);
    } else if (nextButton->contains(p)) {
        // Unlike Start and Resume, Next leaves busy and the layout as they are and only signals.
        playClick();
        emitSignal(this, signal_id::kMenuContinue);
    } else if (isIdleState() && (continueButton->contains(p) || levelsButton->contains(p))) {
        playClick();
        openMap();
    } else if (isIdleState() && dailyButton->contains(p)) {
        playClick();
        startDaily(false);
    }
}

void MenuWidget::mouseMoveEvent(QMouseEvent const& event) {
    if (currentPage == MapPage) {
        levelMap->move(QPoint(event.x, event.y));
    }
}

void MenuWidget::mouseReleaseEvent(QMouseEvent const& event) {
    if (currentPage != MapPage) {
        return;
    }
    // The map acts on release, not on press, so that a drag can scroll it. The touch that opened
    // the map can end here without the map having seen its press.
    switch (levelMap->release(QPoint(event.x, event.y))) {
        case LevelMap::Back:
            // busy is still 0 here, as opening the map does not change it, so the title's main
            // page shows again.
            currentPage = MainPage;
            traceState();
            break;
        case LevelMap::Daily:
            startDaily(true);
            break;
        case LevelMap::Play:
            // Stored before the signal, because the level to start is read from this field.
            chosenLevel = levelMap->chosenLevel();
            currentPage = MainPage;
            leaveIdleState();
            emitSignal(this, signal_id::kMenuStart);
            break;
        default:
            break;
    }
}
