// The result dialogs: geometry, the texts each shows, and the sound, signal and closing order of
// their two buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/qtimer.h"
#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/media/surface.h"
#include "game/sound/game_sound.h"
#include "game/toolkit/painter.h"
#include "game/ui/dialogs.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

enum class Kind { Win, Fail, GameWon };

class DialogTest : public UiFixture {
  protected:
    // The fixture keeps ownership, and a dialog lives until the test ends even after it is closed,
    // so the returned pointer stays usable throughout.
    LevelWinDialog* make(Kind kind) {
        LevelWinDialog* dialog = nullptr;
        switch (kind) {
            case Kind::Win:
                dialog = new LevelWinDialog(&control);
                break;
            case Kind::Fail:
                dialog = new LevelFailDialog(&control);
                break;
            case Kind::GameWon:
                dialog = new GameWinDialog(&control);
                break;
        }
        dialogs.emplace_back(dialog);
        return dialog;
    }
    // Each signal goes to the slot of the same number, so the slot recorded in the events tells
    // which signal was sent.
    void connect(LevelWinDialog* dialog) {
        QObject::connectSignalSlot(dialog, 0, &receiver, 0);
        QObject::connectSignalSlot(dialog, 1, &receiver, 1);
    }
    bool isActive(GamePanel* panel) const {
        return std::find(control.activePanels.begin(), control.activePanels.end(), panel) !=
               control.activePanels.end();
    }
    // Paints through the control rather than the dialog, so what is read covers the panels open at
    // that moment. Sprites of earlier paints are not hidden here; a caller that paints more than
    // once does that itself.
    std::vector<std::string> paintAndRead() {
        QPainter painter;
        control.paint(painter);
        return texts();
    }
    // Matches whole strings, so "Score:" and "Score :" count as different texts.
    static bool has(const std::vector<std::string>& shown, const std::string& text) {
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }

    GamePanelControl control;
    // Declared after the control, so the dialogs are destroyed first, while the control they were
    // built with still exists.
    std::vector<std::unique_ptr<LevelWinDialog>> dialogs;
};

TEST_F(DialogTest, TheDialogIsCentredWithItsButtonsInside) {
    struct Case {
        int w, h;
        QRect dialog;
    };
    // The dialog keeps a margin of 141 on every side: 1024 - 2 * 141 = 742 and 768 - 2 * 141 =
    // 486, or 998 and 518 in the larger window. The buttons are expected at the same place in
    // both.
    const Case cases[] = {{1024, 768, QRect(141, 141, 742, 486)},
                          {1280, 800, QRect(141, 141, 998, 518)}};
    for (const Case& c : cases) {
        rescale(c.w, c.h);
        LevelWinDialog* dialog = make(Kind::Win);
        EXPECT_EQ(dialog->rect, c.dialog) << c.w;
        EXPECT_EQ(dialog->firstButton->rect, QRect(575, 503, 250, 75)) << c.w;
        EXPECT_EQ(dialog->secondButton->rect, QRect(221, 503, 250, 75)) << c.w;
        EXPECT_EQ(dialog->firstButton->id, 1);
        EXPECT_EQ(dialog->secondButton->id, 0);
        EXPECT_EQ(dialog->firstButton->icon, &gameStock->okButton);
        EXPECT_EQ(dialog->secondButton->icon, &gameStock->cancelButton);
    }
}

TEST_F(DialogTest, EachDialogShowsItsTexts) {
    struct Case {
        Kind kind;
        int level, timeLeft, score;
        std::vector<std::string> shown;
        std::vector<std::string> absent;
    };
    // Times are seconds shown as minutes and seconds, both padded to two digits: 125 is 2 * 60 +
    // 5, so "02:05", and 9 gives "00:09".
    const Case cases[] = {
        {Kind::Win,
         7,
         125,
         1234,
         {"Level 7 completed!", "02:05", "1234", "Time left :", "Score :", "Next Level",
          "Exit to Menu"},
         {"Restart Level"}},
        {Kind::Win, 12, 600, 0, {"Level 12 completed!", "10:00", "0"}, {}},
        {Kind::Win, 1, 9, 5, {"00:09"}, {}},
        {Kind::Fail,
         3,
         0,
         0,
         {"Level 3 failed :(", "Hope next time you'll do it better...", "Restart Level",
          "Exit to Menu"},
         {"Next Level", "Time left :"}},
        {Kind::GameWon,
         50,
         0,
         98765,
         {"You're the Winner!", "You finished all the levels!", "98765", "Score:", "Next Level",
          "Exit to Menu"},
         {"Score :"}},
    };
    for (const Case& c : cases) {
        // Text drawn for the previous dialog would otherwise still be found and upset the checks
        // for absent texts.
        hideAllSprites();
        LevelWinDialog* dialog = make(c.kind);
        dialog->level = c.level;
        dialog->timeLeft = c.timeLeft;
        dialog->score = c.score;
        dialog->show();
        const std::vector<std::string> shown = paintAndRead();
        for (const std::string& text : c.shown) {
            EXPECT_TRUE(has(shown, text)) << "missing \"" << text << "\" at level " << c.level;
        }
        for (const std::string& text : c.absent) {
            EXPECT_FALSE(has(shown, text)) << "unexpected \"" << text << "\" at level " << c.level;
        }
        // Leaves the control without this dialog, so the next paint shows only the next one.
        dialog->close();
    }
}

TEST_F(DialogTest, TheGameWonDialogWritesNextLevelItselfInsteadOfItsButton) {
    GameWinDialog* dialog = static_cast<GameWinDialog*>(make(Kind::GameWon));
    dialog->show();
    paintAndRead();
    const auto labels = labelsOf("Next Level");
    // A drawn button would add its own caption, making two labels with this text.
    ASSERT_EQ(labels.size(), 1u) << "the first button is not drawn";
    // The point form: a 400 x 30 box whose top-left is (526, 484), unscaled.
    EXPECT_EQ(labels[0]->dimensions(), (engine::Size{400, 30}));
    // A label's position is the centre of its box with y pointing up: x is 526 + 400 / 2 = 726,
    // and 484 + 30 / 2 = 499 from the top becomes 768 - 499.
    EXPECT_EQ(labels[0]->position(), (engine::Vec2{726, 768 - 499}));
    // The missing icon confirms that the first button is left out, while the second is drawn as
    // usual.
    EXPECT_TRUE(quadsOf(gameStock->okButton).empty());
    EXPECT_EQ(quadsOf(gameStock->cancelButton).size(), 1u);
}

TEST_F(DialogTest, ThePanelPictureIsDrawnAtTheDialogsCorner) {
    LevelWinDialog* dialog = make(Kind::Win);
    dialog->show();
    paintAndRead();
    const auto quads = quadsOf(*gameStock->getImage(7));
    ASSERT_EQ(quads.size(), 1u);
    const engine::Rect box = engine::boundsOf(quads[0]);
    EXPECT_FLOAT_EQ(box.x, 141.0f);
    // Quads are measured from the bottom of the screen, so the distance from the top is what
    // remains of 768 above the picture's upper edge.
    EXPECT_FLOAT_EQ(768.0f - box.y - box.height, 141.0f);
}

// A popup fading out just before the dialog leaves the painter's opacity low: the panel picture
// still shows whole, in every repaint, under each dialog.
TEST_F(DialogTest, ThePanelPictureIsOpaqueWhateverWasDrawnBefore) {
    for (Kind kind : {Kind::Win, Kind::Fail, Kind::GameWon}) {
        LevelWinDialog* dialog = make(kind);
        dialog->show();
        for (double before : {0.05, 0.5, 1.0}) {
            // Clears the quad of the previous repaint, so that exactly one panel picture is
            // counted per pass.
            hideAllSprites();
            QPainter painter;
            painter.setOpacity(before);
            control.paint(painter);
            const auto quads = quadsOf(*gameStock->getImage(7));
            ASSERT_EQ(quads.size(), 1u);
            EXPECT_EQ(quads[0].opacity, 255) << "after drawing at opacity " << before;
        }
        // An open dialog would be painted again along with the next kind and add a second panel
        // picture.
        dialog->close();
    }
}

// Next Level reaches slot 0 while the dialog is open and closes it afterwards; Exit to Menu
// closes it before slot 1 runs. Both play the click sound first. The game-won dialog's undrawn
// first button takes presses like a drawn one.
TEST_F(DialogTest, ButtonsPlayTheClickThenSignalAndClose) {
    struct Case {
        Kind kind;
        QPoint press;
        int slot;
        bool openDuringSlot;
    };
    // Several presses lie exactly on a button's edge. The first button spans 575 to 575 + 250 =
    // 825 and 503 to 503 + 75 = 578, and both ends count as inside; (221, 503) and (471, 578) are
    // opposite corners of the second.
    const Case cases[] = {
        {Kind::Win, QPoint(600, 540), 0, true},      {Kind::Win, QPoint(300, 540), 1, false},
        {Kind::Fail, QPoint(825, 578), 0, true},     {Kind::Fail, QPoint(221, 503), 1, false},
        {Kind::GameWon, QPoint(575, 503), 0, true},  {Kind::GameWon, QPoint(700, 560), 0, true},
        {Kind::GameWon, QPoint(471, 578), 1, false},
    };
    for (const Case& c : cases) {
        LevelWinDialog* dialog = make(c.kind);
        connect(dialog);
        dialog->show();
        bool openDuringSlot = false;
        // Runs inside the click, which is the only moment that shows whether the dialog closes
        // before or after the slot. It refers to this pass's locals, so it is set anew for each
        // case.
        receiver.onSlot = [&](int) { openDuringSlot = isActive(dialog); };
        // Discards anything recorded while the dialog was shown; the comparison below is of the
        // complete list, order included.
        events.clear();
        EXPECT_EQ(control.mouseClick(c.press, 1), 1);
        EXPECT_EQ(events,
                  (std::vector<std::string>{"sound id=2", "slot " + std::to_string(c.slot)}))
            << "press at (" << c.press.x() << ", " << c.press.y() << ")";
        EXPECT_EQ(openDuringSlot, c.openDuringSlot)
            << "press at (" << c.press.x() << ", " << c.press.y() << ")";
        // Whichever order was used, the dialog is closed by the time the click returns.
        EXPECT_FALSE(isActive(dialog));
        // The rotation is static and would otherwise carry over from one case to the next.
        GameSound::sm_rotation = 0;
    }
}

TEST_F(DialogTest, APressBesideTheButtonsIsNotTaken) {
    LevelWinDialog* dialog = make(Kind::Win);
    connect(dialog);
    dialog->show();
    // In turn: the gap between the buttons, which runs from 471 to 575; one pixel above the first
    // button; one pixel past its right edge at 825; and a spot inside the dialog far from both.
    const QPoint presses[] = {QPoint(500, 540), QPoint(600, 502), QPoint(826, 540),
                              QPoint(200, 200)};
    for (const QPoint& p : presses) {
        EXPECT_EQ(control.mouseClick(p, 1), 0) << p.x() << ", " << p.y();
    }
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(isActive(dialog));
}

TEST_F(DialogTest, OtherSubcontrolIdsDoNothing) {
    LevelWinDialog* dialog = make(Kind::Win);
    connect(dialog);
    dialog->show();
    // Calls the handler directly, because no press can produce these ids: the two buttons have
    // only 0 and 1.
    dialog->subcontrolClicked(2);
    dialog->subcontrolClicked(-1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(isActive(dialog));
}

// The stars of a win fill in one after another, each with the target sound, and no more than the
// win earned; a dialog shown again starts with none filled.
TEST_F(DialogTest, TheStarsOfAWinFillInOneAfterAnotherWithASound) {
    struct Case {
        int earned;
        int filled;
    } const cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 3}, {-1, 0}};
    // Three is the most that fill in, so 5 earned still gives 3, and a negative number gives none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earned);
        LevelWinDialog* dialog = make(Kind::Win);
        dialog->revealStars(c.earned);
        dialog->show();
        // Only sounds made by the stars themselves may remain in the list compared below.
        events.clear();
        std::vector<int> shown;
        // Six timer passes are more than the three stars need, which shows that the filling also
        // stops.
        for (int tick = 0; tick < 6; ++tick) {
            QTimer::checkAllTimers(350);
            shown.push_back(dialog->starsShown);
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            // One star per pass up to the limit: for 5 earned the counts are 1, 2, 3, 3, 3, 3, and
            // for 0 earned they stay at 0.
            EXPECT_EQ(shown[i], std::min<int>(static_cast<int>(i) + 1, c.filled)) << "tick " << i;
        }
        // The vector holds one entry per filled star, so a win without stars must make no sound at
        // all.
        EXPECT_EQ(events, std::vector<std::string>(c.filled, "sound id=13"));
        // Starts a new reveal and closes the dialog before its first star is due; the timer pass
        // after that must leave the count at 0.
        dialog->revealStars(c.earned);
        EXPECT_EQ(dialog->starsShown, 0);
        dialog->close();
        QTimer::checkAllTimers(350);
        EXPECT_EQ(dialog->starsShown, 0) << "a closed dialog's stars went on";
    }
}

}  // namespace
