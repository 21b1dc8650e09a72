// The panel framework: child placement, hit-testing in screen pixels, press routing through the
// active panels, activation order, hover marks and painting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/display/scaler.h"
#include "game/toolkit/painter.h"
#include "game/ui/panels.h"
#include "tests/game/ui/ui_fixture.h"

namespace {

// Logs the ids its children report and its own paint and move calls into one shared list.
class ProbePanel : public GamePanel {
  public:
    // Top-level form: the panel is listed in the control but stays inactive until it is shown.
    ProbePanel(GamePanelControl* control, const QRect& rect, std::vector<std::string>* log,
               std::string name)
        : GamePanel(control, rect), log(log), name(std::move(name)) {}
    // Child form: rect is relative to the parent and the panel's own control stays null, so
    // pointer events reach it through the parent.
    ProbePanel(GamePanel* parent, const QRect& rect, std::vector<std::string>* log,
               std::string name)
        : GamePanel(parent, rect), log(log), name(std::move(name)) {}

    void paintContent(QPainter&) override { log->push_back("paint " + name); }
    // Returning 1 takes the move, which ends the search: neither the parent's own content nor a
    // later panel is asked.
    int mouseMoveContent(QPoint, int) override {
        log->push_back("move " + name);
        return 1;
    }
    // Called on the parent with the id of the pressed child, so a press on the button of "d" logs
    // "d got 4" under the dialog's name.
    void subcontrolClicked(int id) override { log->push_back(name + " got " + std::to_string(id)); }

    // Points to the fixture's list, so calls on different panels form one sequence whose order can
    // be checked.
    std::vector<std::string>* log;
    std::string name;
};

class PanelTest : public UiFixture {
  protected:
    // A top-level probe with a child button of id 4 at (20, 30, 100, 50) inside it.
    ProbePanel* makeDialog(const std::string& name, const QRect& rect) {
        ProbePanel* dialog = new ProbePanel(&control, rect, &log, name);
        ProbePanel* button = new ProbePanel(dialog, QRect(20, 30, 100, 50), &log, name + ".button");
        button->id = 4;
        // The button is listed before its dialog because the destructor deletes in list order,
        // children ahead of parents. Tests that add further children insert them at the front for
        // the same reason.
        owned.push_back(button);
        owned.push_back(dialog);
        return dialog;
    }
    // The body runs before the members are destroyed, so the control and the log that the panels
    // point to still exist while the panels are deleted.
    ~PanelTest() override {
        for (GamePanel* panel : owned) {
            delete panel;
        }
    }

    GamePanelControl control;
    std::vector<std::string> log;
    std::vector<GamePanel*> owned;
};

TEST_F(PanelTest, ChildRectanglesAreRelativeToTheParentAtConstruction) {
    // The child's offset is added to the parent's corner: 100 + 20 and 200 + 30 place the button
    // at (120, 230).
    ProbePanel* dialog = makeDialog("d", QRect(100, 200, 400, 300));
    GamePanel* button = dialog->children.front();
    EXPECT_EQ(button->rect, QRect(120, 230, 100, 50));
    EXPECT_EQ(button->parent, dialog);
    EXPECT_EQ(button->control, nullptr);
    EXPECT_EQ(dialog->control, &control);
    EXPECT_EQ(control.panels, (std::list<GamePanel*>{dialog}));
    EXPECT_TRUE(control.activePanels.empty()) << "a new panel is inactive";

    dialog->setPosition(QPoint(10, 20));
    EXPECT_EQ(dialog->rect, QRect(10, 20, 400, 300));
    EXPECT_EQ(button->rect, QRect(120, 230, 100, 50)) << "children do not follow";
    // The dialog now stands at (10, 20), so (5, 6) puts the button at (15, 26) with its size
    // unchanged.
    button->setPosition(QPoint(5, 6));
    EXPECT_EQ(button->rect, QRect(15, 26, 100, 50)) << "a child is placed from its parent";
}

// The button at design (120, 230, 100, 50); hit-testing uses its rectangle on the screen.
TEST_F(PanelTest, PressesHitTheScaledRectangleWithItsEdgesInside) {
    struct Case {
        int w, h;  // screen size
        int x, y;  // press in screen pixels
        bool hit;
    };
    // At 1024 x 768 the button reaches from 120 to 220 and from 230 to 280, both ends inside, so
    // 220 hits and 221 misses. At 2048 x 1536 everything doubles, to 240 to 440 across. The
    // presses at (150, 240) there and at (150, 250) on the half-size screen lie in the unscaled
    // rectangle and must miss.
    const Case cases[] = {
        {1024, 768, 120, 230, true},  {1024, 768, 220, 280, true},   {1024, 768, 221, 250, false},
        {1024, 768, 150, 229, false}, {1024, 768, 170, 281, false},  {2048, 1536, 240, 460, true},
        {2048, 1536, 440, 560, true}, {2048, 1536, 150, 240, false}, {2048, 1536, 441, 500, false},
        {512, 384, 60, 115, true},    {512, 384, 110, 140, true},    {512, 384, 150, 250, false},
    };
    for (const Case& c : cases) {
        // The scale has to be set before the dialog is built for it.
        rescale(c.w, c.h);
        log.clear();
        ProbePanel* dialog = makeDialog("d", QRect(100, 200, 400, 300));
        dialog->show();
        const int taken = control.mouseClick(QPoint(c.x, c.y), 1);
        EXPECT_EQ(taken, c.hit ? 1 : 0) << c.w << " (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(log, c.hit ? std::vector<std::string>{"d got 4"} : std::vector<std::string>{})
            << c.w << " (" << c.x << ", " << c.y << ")";
        // The dialog stays listed until the test ends; closing it keeps it from taking the presses
        // of later cases.
        dialog->close();
    }
}

TEST_F(PanelTest, APressOutsideEveryButtonGoesOnToTheNextActivePanel) {
    // The first dialog's button covers only (20, 30) to (120, 80), while the second's starts at
    // (320, 330). The first is asked first, finds no button under (350, 350) and lets the press go
    // on.
    ProbePanel* first = makeDialog("first", QRect(0, 0, 600, 600));
    ProbePanel* second = makeDialog("second", QRect(300, 300, 300, 300));
    first->show();
    second->show();
    // Inside both dialogs, on the second one's button only.
    EXPECT_EQ(control.mouseClick(QPoint(350, 350), 1), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"second got 4"}));
    // Inside both dialogs, on no button: nobody takes it.
    log.clear();
    EXPECT_EQ(control.mouseClick(QPoint(500, 500), 1), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(first->hovered) << "the press still marks the panel under it";
}

TEST_F(PanelTest, OnlyActivePanelsTakeThePointer) {
    ProbePanel* dialog = makeDialog("d", QRect(100, 200, 400, 300));
    // The point lies on the button, so only the dialog being inactive can explain the refusal.
    EXPECT_EQ(control.mouseClick(QPoint(150, 250), 1), 0);
    EXPECT_EQ(control.mouseMove(QPoint(150, 250), 1), 0);
    dialog->show();
    dialog->close();
    EXPECT_EQ(control.mouseClick(QPoint(150, 250), 1), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(PanelTest, ActivationKeepsOrderAndNeverDuplicates) {
    ProbePanel* a = makeDialog("a", QRect(0, 0, 10, 10));
    ProbePanel* b = makeDialog("b", QRect(0, 0, 10, 10));
    ProbePanel* c = makeDialog("c", QRect(0, 0, 10, 10));
    a->show();
    b->show();
    c->show();
    a->show();
    EXPECT_EQ(control.activePanels, (std::list<GamePanel*>{a, b, c})) << "a keeps its place";
    b->close();
    // Closing a panel that is already closed changes nothing.
    b->close();
    EXPECT_EQ(control.activePanels, (std::list<GamePanel*>{a, c}));
    // A closed panel loses its place and comes back at the end, which also makes it the last one
    // painted.
    b->show();
    EXPECT_EQ(control.activePanels, (std::list<GamePanel*>{a, c, b}));

    QPainter painter;
    control.paint(painter);
    // Painting follows activation order, and each panel's content comes before its children, which
    // therefore lie on top.
    EXPECT_EQ(log, (std::vector<std::string>{"paint a", "paint a.button", "paint c",
                                             "paint c.button", "paint b", "paint b.button"}));
}

TEST_F(PanelTest, SkippedContentStillPaintsTheChildren) {
    ProbePanel* dialog = makeDialog("d", QRect(0, 0, 10, 10));
    // Suppresses only the panel's own paintContent call; the children are still visited.
    dialog->skipContent = true;
    dialog->show();
    QPainter painter;
    control.paint(painter);
    EXPECT_EQ(log, (std::vector<std::string>{"paint d.button"}));
}

TEST_F(PanelTest, TheFirstPanelTakingAMoveClearsTheLaterOnesUnasked) {
    ProbePanel* first = makeDialog("first", QRect(100, 200, 400, 300));
    ProbePanel* second = makeDialog("second", QRect(100, 200, 400, 300));
    first->show();
    second->show();
    GamePanel* firstButton = first->children.front();
    GamePanel* secondButton = second->children.front();
    // Marks set by hand stand for a pointer that was over the second dialog before. Both dialogs
    // share one rectangle, so only activation order decides which of them takes the move.
    second->hovered = true;
    secondButton->hovered = true;

    EXPECT_EQ(control.mouseMove(QPoint(150, 250), 1), 1);
    EXPECT_TRUE(firstButton->hovered);
    EXPECT_TRUE(first->hovered) << "a hovered child marks its parent";
    EXPECT_FALSE(second->hovered);
    EXPECT_FALSE(secondButton->hovered);
    EXPECT_EQ(log, (std::vector<std::string>{"move first.button"}))
        << "the parent's own move content is skipped, the later panel is not asked";

    log.clear();
    // Inside both dialogs but below the buttons, which end at y = 280, so the first dialog's own
    // content takes the move.
    EXPECT_EQ(control.mouseMove(QPoint(450, 450), 1), 1);
    EXPECT_FALSE(firstButton->hovered);
    EXPECT_TRUE(first->hovered);
    EXPECT_EQ(log, (std::vector<std::string>{"move first"}));

    // Outside both dialogs: nobody takes the move, and the mark left by the previous one has to
    // go.
    EXPECT_EQ(control.mouseMove(QPoint(600, 600), 1), 0);
    EXPECT_FALSE(first->hovered);
    EXPECT_FALSE(second->hovered);
}

TEST_F(PanelTest, AHoveredChildClearsItsLaterSiblings) {
    ProbePanel* dialog = makeDialog("d", QRect(0, 0, 400, 300));
    // Has the same rectangle as the existing button but was added later, so the button is asked
    // first and takes the move.
    GamePanel* overlap = new ProbePanel(dialog, QRect(20, 30, 100, 50), &log, "overlap");
    owned.insert(owned.begin(), overlap);
    overlap->hovered = true;
    dialog->show();
    EXPECT_EQ(control.mouseMove(QPoint(50, 50), 1), 1);
    EXPECT_TRUE(dialog->children.front()->hovered);
    EXPECT_FALSE(overlap->hovered);
    EXPECT_EQ(log, (std::vector<std::string>{"move d.button"}));
}

TEST_F(PanelTest, ShowClearsTheHoverMarksOfTheWholeTree) {
    ProbePanel* dialog = makeDialog("d", QRect(0, 0, 400, 300));
    // A third level of panels, so clearing only the direct children would not be enough.
    GamePanel* grandchild = new ProbePanel(dialog->children.front(), QRect(0, 0, 5, 5), &log, "g");
    owned.insert(owned.begin(), grandchild);
    dialog->hovered = true;
    dialog->children.front()->hovered = true;
    grandchild->hovered = true;
    dialog->show();
    EXPECT_FALSE(dialog->hovered);
    EXPECT_FALSE(dialog->children.front()->hovered);
    EXPECT_FALSE(grandchild->hovered);
}

TEST_F(PanelTest, ButtonsDrawTheirIconAtTheLeftAndTheCaptionInTheRest) {
    // GradientButton: icon at X(10), caption box from X(10) + icon width + 5 to the right edge.
    GamePanel* dialog = makeDialog("d", QRect(0, 0, 600, 400));
    QPixmap icon(std::string("images/button_ok.png"));
    GradientButton* gradient = new GradientButton(dialog, QRect(100, 200, 250, 75));
    gradient->icon = &icon;
    gradient->caption = "Go";
    owned.insert(owned.begin(), gradient);
    QPainter painter;
    // Painted directly, without showing the dialog, so the only things drawn are the button's own.
    gradient->paint(painter);
    const auto quads = quadsOf(icon);
    ASSERT_EQ(quads.size(), 1u);
    const engine::Rect iconBox = engine::boundsOf(quads[0]);
    EXPECT_FLOAT_EQ(iconBox.x, 110.0f);
    // Engine y runs up from the bottom, so the top edge is taken from the design height of 768.
    // The 34 high icon is centred in 75 with whole-number division: 41 / 2 gives 20, so its top is
    // at 220.
    EXPECT_FLOAT_EQ(768.0f - iconBox.y - iconBox.height, 200.0f + (75 - 34) / 2);
    const auto captions = labelsOf("Go");
    ASSERT_EQ(captions.size(), 1u);
    // The icon is 30 wide, which leaves the caption 250 - 10 - 30 - 5 = 205 at the button's full
    // height.
    EXPECT_EQ(captions[0]->dimensions(), (engine::Size{250.0f - 10 - 30 - 5, 75.0f}));
    EXPECT_EQ(captions[0]->horizontalAlignment(), engine::HAlign::Center);
    EXPECT_EQ(captions[0]->verticalAlignment(), engine::VAlign::Center);
}

}  // namespace
