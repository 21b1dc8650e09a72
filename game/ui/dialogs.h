// The three result dialogs that end a level: level won, level failed and all levels won. Each is
// a top-level panel with two gradient buttons whose clicks become signal_id::kNextLevel (next or
// restart level) and signal_id::kExitToMenu (exit to the menu) for the game scene.
#pragma once

#include <string>

#include "game/ui/panels.h"

class QTimer;

class LevelWinDialog : public GamePanel {
  public:
    // The centred dialog rectangle and the two buttons, "Next Level" (id 1) and "Exit to Menu"
    // (id 0).
    explicit LevelWinDialog(GamePanelControl* control);
    // Deletes the two buttons.
    ~LevelWinDialog() override;

    // The design's dialog, or where its text would not read (upright phones) a narrower one with
    // the buttons one above the other.
    void arrange() override;
    void paintContent(QPainter& painter) override;
    // Id 0: sound, close, kExitToMenu. Id 1: sound, kNextLevel, close. Others: nothing.
    void subcontrolClicked(int id) override;
    // The win earned count stars (0-3): they fill in one after another, each with a sound.
    void revealStars(int count);
    // As the daily level's dialog: named "Daily", the streak of days shown, and the first button
    // leading back ("Back"; a lost daily's still restarts it); otherwise the level's.
    void showAsDaily(bool daily, int streak);
    // The star timer fills in the next star.
    void timerEvent(QObject* timer) override;

    GradientButton* firstButton = nullptr;   // owned, "Next Level"
    GradientButton* secondButton = nullptr;  // owned, "Exit to Menu"
    int score = 0;
    int timeLeft = 0;  // seconds
    int level = 0;
    bool narrow = false;  // the narrower arrangement
    bool daily = false;
    int streak = 0;  // days in a row, shown on the daily's dialog
    int starsEarned = 0;
    int starsShown = 0;  // filled in so far

  protected:
    // The dialog picture at the top-left at the dialog's opacity, then opacity 1.0.
    void paintPanelPicture(QPainter& painter);
    // The daily's streak line at design row y.
    void paintStreak(QPainter& painter, int y);
    // The first button's caption on a level of the pack.
    std::string firstCaption_ = "Next Level";

  private:
    void paintStars(QPainter& painter) const;

    QPixmap* narrowPicture_ =
        nullptr;                   // owned: the panel picture stretched to the narrow rectangle
    QTimer* starTimer_ = nullptr;  // owned
    QPixmap* starOn_ = nullptr;    // owned
    QPixmap* starOff_ = nullptr;   // owned
};

class LevelFailDialog : public LevelWinDialog {
  public:
    // The first button reads "Restart Level".
    explicit LevelFailDialog(GamePanelControl* control);

    void paintContent(QPainter& painter) override;
};

class GameWinDialog : public LevelWinDialog {
  public:
    // The first button is not drawn but still takes clicks; the dialog writes its caption.
    explicit GameWinDialog(GamePanelControl* control);

    void paintContent(QPainter& painter) override;
};
