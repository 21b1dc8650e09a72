// The result dialogs: their shared geometry and buttons, the texts and pictures each draws, and
// the button handler that turns a click into a signal for the scene.
#include "game/ui/dialogs.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/core/qtimer.h"
#include "game/core/signal_ids.h"
#include "game/core/sound_ids.h"
#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/media/surface.h"
#include "game/sound/game_sound.h"
#include "game/toolkit/painter.h"

namespace {

constexpr int kExitButtonId = 0;
constexpr int kNextButtonId = 1;
constexpr int kPanelPicture = 7;  // "images/panel.png"

// printf-style text for one number pair, in a buffer rather than a string so that a repaint
// allocates nothing; long results are cut at the buffer's end.
struct Formatted {
    char text[64];
    // The pointer leads into this object, so a temporary from format() can be passed straight to a
    // drawing call but must not be kept past that statement.
    operator const char*() const { return text; }
};

// Patterns may use at most two conversions, both for int. With one conversion, as in "%d", the
// extra b is passed and ignored.
Formatted format(const char* pattern, int a, int b = 0) {
    Formatted out;
    std::snprintf(out.text, sizeof out.text, pattern, a, b);
    return out;
}

// The width leaves 282 = 2 * 141 free, so the dialog is centred across: a scaler width of 1024
// gives 742, from x 141 to 883. scaler is used unchecked and must exist before a dialog is built.
QRect dialogRect() {
    return QRect(141, screenOffsetY() + 101, scaler->width - 282, scaler->height - 282);
}

// Upright phones: the dialog's texts and pictures already lie in its middle; the buttons go one
// above the other.
QRect narrowRect() {
    return QRect((scaler->width - 480) / 2, screenOffsetY() + 101, 480, 540);
}
const QPoint kFirstButton(434, 362);
const QPoint kSecondButton(80, 362);
const QPoint kNarrowFirstButton(115, 350);
const QPoint kNarrowSecondButton(115, 440);

// The stars of a win: their row under the score, and the pause before each fills in.
constexpr int kStarSide = 48;
constexpr int kStarsTop = 410;
constexpr int kStarInterval = 350;
constexpr int kMaxStars = 3;

// Text smaller than this share of the design's would not read on the window.
constexpr float kSmallestTextScale = 0.66f;

GradientButton* makeButton(GamePanel* dialog, const QPoint& at, const char* caption, int id,
                           QPixmap* icon) {
    GradientButton* button = new GradientButton(dialog, QRect(at, QSize(250, 75)));
    button->caption = caption;
    button->id = id;
    button->icon = icon;
    return button;
}

}  // namespace

LevelWinDialog::LevelWinDialog(GamePanelControl* control) : GamePanel(control, dialogRect()) {
    background = false;
    firstButton = makeButton(this, kFirstButton, "Next Level", kNextButtonId,
                             gameStock != nullptr ? &gameStock->okButton : nullptr);
    secondButton = makeButton(this, kSecondButton, "Exit to Menu", kExitButtonId,
                              gameStock != nullptr ? &gameStock->cancelButton : nullptr);
    firstButton->touchName = "dialog-next";
    secondButton->touchName = "dialog-exit";
    // Batched: each shows up to three times in a repaint.
    starOn_ = new QPixmap(std::string("images/map-star-on.png"), true);
    starOff_ = new QPixmap(std::string("images/map-star-off.png"), true);
}

void LevelWinDialog::showAsDaily(bool isDaily, int days) {
    daily = isDaily;
    streak = std::max(days, 0);
    firstButton->caption = daily && firstCaption_ == "Next Level" ? "Back" : firstCaption_;
}

void LevelWinDialog::paintStreak(QPainter& painter, int y) {
    if (daily) {
        drawHCentered(painter, screenOffsetY() + y,
                      streak == 1 ? Formatted{"Streak: 1 day"} : format("Streak: %d days", streak));
    }
}

LevelWinDialog::~LevelWinDialog() {
    delete firstButton;
    delete secondButton;
    delete narrowPicture_;
    delete starTimer_;
    delete starOn_;
    delete starOff_;
}

void LevelWinDialog::revealStars(int count) {
    starsEarned = std::clamp(count, 0, kMaxStars);
    starsShown = 0;
    // Made with the first win: the failed and the game-won dialogs fill in no stars.
    if (starTimer_ == nullptr) {
        starTimer_ = new QTimer(this);
        starTimer_->setTarget(this);
        starTimer_->setInterval(kStarInterval);
    }
    starTimer_->elapsed = 0;
    if (starsEarned > 0) {
        starTimer_->start();
    } else {
        starTimer_->stop();
    }
}

void LevelWinDialog::timerEvent(QObject* timer) {
    if (timer != starTimer_) {
        return;
    }
    // A dialog closed before all its stars filled in falls silent.
    const auto& shown = control->activePanels;
    if (starsShown >= starsEarned || std::find(shown.begin(), shown.end(), this) == shown.end()) {
        starTimer_->stop();
        return;
    }
    ++starsShown;
    if (sndEngine != nullptr) {
        sndEngine->playSound(sound_id::kTarget);
    }
    if (starsShown == starsEarned) {
        starTimer_->stop();
    }
}

void LevelWinDialog::paintStars(QPainter& painter) const {
    const int left = (scaler->width - kMaxStars * kStarSide) / 2;
    std::vector<PixmapQuad> stars;
    for (int i = 0; i < kMaxStars; ++i) {
        stars.push_back({i < starsShown ? starOn_ : starOff_, left + i * kStarSide,
                         screenOffsetY() + kStarsTop, opacity});
    }
    painter.drawPixmapsAsQuads(stars);
    painter.setOpacity(1.0);
}

void LevelWinDialog::arrange() {
    narrow = screenLayout != nullptr && screenLayout->shape() != LayoutShape::Design &&
             screenLayout->placementOf(LayoutPart::Dialog, dialogRect()).scale < kSmallestTextScale;
    rect = narrow ? narrowRect() : dialogRect();
    firstButton->setPosition(narrow ? kNarrowFirstButton : kFirstButton);
    secondButton->setPosition(narrow ? kNarrowSecondButton : kSecondButton);
}

void LevelWinDialog::paintPanelPicture(QPainter& painter) {
    // The dialog's own opacity, not what a fading popup drawn before left in the painter.
    painter.setOpacity(opacity);
    const QPixmap* picture = gameStock != nullptr ? gameStock->getImage(kPanelPicture) : nullptr;
    if (picture != nullptr && narrow) {
        if (narrowPicture_ == nullptr) {
            // A copy: scaling sets the logical size of the pixmap it is called on.
            narrowPicture_ = new QPixmap(*picture);
            narrowPicture_->scaled(rect.width(), rect.height());
        }
        picture = narrowPicture_;
    }
    if (picture != nullptr) {
        painter.drawPixmapWithOpacity(rect.x(), rect.y(), *picture);
    }
    painter.setOpacity(1.0);
}

void LevelWinDialog::paintContent(QPainter& painter) {
    paintPanelPicture(painter);
    drawHCentered(
        painter, screenOffsetY() + 150,
        daily ? Formatted{"Daily level completed!"} : format("Level %d completed!", level));
    paintStreak(painter, 195);
    const int clockY = scaler->Y(250);
    const int scoreY = scaler->Y(350);
    if (gameStock != nullptr) {
        painter.drawPixmap(scaler->X(300), clockY, gameStock->clock);
    }
    painter.drawText(scaler->X(460), clockY + scaler->Y(14),
                     format("%02d:%02d", timeLeft / 60, timeLeft % 60));
    if (gameStock != nullptr) {
        painter.drawPixmap(scaler->X(300), scoreY, gameStock->score);
    }
    painter.drawText(scaler->X(460), scoreY + scaler->Y(14), format("%d", score));
    painter.drawText(scaler->X(370), clockY + scaler->Y(14), "Time left :");
    painter.drawText(scaler->X(370), scoreY + scaler->Y(14), "Score :");
    paintStars(painter);
}

void LevelWinDialog::subcontrolClicked(int id) {
    if (id != kExitButtonId && id != kNextButtonId) {
        return;
    }
    if (sndEngine != nullptr) {
        sndEngine->playSound(sound_id::kUnblock);
    }
    if (id == kExitButtonId) {
        close();
        emitSignal(this, signal_id::kExitToMenu);
    } else {
        emitSignal(this, signal_id::kNextLevel);
        close();
    }
}

LevelFailDialog::LevelFailDialog(GamePanelControl* control) : LevelWinDialog(control) {
    firstCaption_ = "Restart Level";
    firstButton->caption = firstCaption_;
}

void LevelFailDialog::paintContent(QPainter& painter) {
    paintPanelPicture(painter);
    drawHCentered(painter, screenOffsetY() + 150,
                  daily ? Formatted{"Daily level failed :("} : format("Level %d failed :(", level));
    drawHCentered(painter, 260, "Hope next time you'll do it better...");
    paintStreak(painter, 310);
}

GameWinDialog::GameWinDialog(GamePanelControl* control) : LevelWinDialog(control) {
    firstButton->skipContent = true;
}

void GameWinDialog::paintContent(QPainter& painter) {
    paintPanelPicture(painter);
    drawHCentered(painter, 160, "You're the Winner!");
    drawHCentered(painter, 210, "You finished all the levels!");
    const int scoreY = scaler->Y(322);
    if (gameStock != nullptr) {
        painter.drawPixmap(scaler->X(320), scoreY, gameStock->score);
    }
    painter.drawText(scaler->X(450), scoreY + scaler->Y(12), format("%d", score));
    painter.drawText(scaler->X(360), scoreY + scaler->Y(12), "Score:");
    // Where the design has always had it, by the first button.
    painter.drawText(firstButton->rect.x() - 49, firstButton->rect.y() - 19, "Next Level");
}
