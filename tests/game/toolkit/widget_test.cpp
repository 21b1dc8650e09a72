// Widgets: geometry and the hit test (edges inside, never while hidden), and the picture
// buttons' paint rules: stretched pictures, QSwitch painting even while hidden and always
// drawing its text, QPageButton choosing by page index.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/toolkit/buttons.h"
#include "game/toolkit/painter.h"
#include "game/toolkit/pixmap.h"
#include "tests/game/toolkit/toolkit_fixture.h"

namespace {

TEST(QWidgetTest, ContainsTheEdgesOnlyWhileVisible) {
    QWidget widget(nullptr);
    widget.setGeometory(10, 10, 100, 40);
    struct Case {
        QPoint p;
        bool inside;
    };
    // The far corner is 10 + 100 = 110 and 10 + 40 = 50 and still counts as inside; one pixel
    // further on either axis does not.
    const Case cases[] = {{{110, 50}, true},  {{10, 10}, true},   {{60, 30}, true},
                          {{111, 50}, false}, {{110, 51}, false}, {{9, 10}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(widget.contains(c.p), c.inside) << c.p.x() << ", " << c.p.y();
    }
    widget.hide();
    EXPECT_FALSE(widget.isVisible());
    // This point was inside a moment ago, so only the hiding can have changed the answer.
    EXPECT_FALSE(widget.contains(QPoint(60, 30)));
    widget.show();
    EXPECT_TRUE(widget.contains(QPoint(60, 30)));
}

TEST(QWidgetTest, MoveKeepsTheSizeAndSetGeometoryReplacesAll) {
    QWidget widget(nullptr);
    widget.setGeometory(10, 20, 30, 40);
    widget.move(-5, 7);
    EXPECT_EQ(widget.geometory(), QRect(-5, 7, 30, 40));
    EXPECT_EQ(widget.x(), -5);
    EXPECT_EQ(widget.y(), 7);
    EXPECT_EQ(widget.width(), 30);
    widget.setGeometory(1, 2, 3, 4);
    EXPECT_EQ(widget.geometory(), QRect(1, 2, 3, 4));
}

TEST(QWidgetTest, RegistersThroughItsParent) {
    QObject parent(nullptr);
    const QWidget child(&parent);
    const QWidget orphan(nullptr);
    const auto& list = QObject::sm_objectList;
    EXPECT_NE(std::find(list.begin(), list.end(), &child), list.end());
    // A widget with a null parent is not entered in the list.
    EXPECT_EQ(std::find(list.begin(), list.end(), &orphan), list.end());
    // The list holds the address of a local, so the child is taken out before it goes out of
    // scope. The cast is needed because the child is const.
    QObject::removeObject(const_cast<QWidget*>(&child));
}

// Buttons keep their pictures for good; tests release them to keep leak checks meaningful.
class ButtonTest : public ToolkitFixture {
  protected:
    // Two separate pictures give two textures, which lets the tests tell by texture which one a
    // button drew.
    ButtonTest() {
        headless.addPicture("on.png", 20, 10);
        headless.addPicture("off.png", 30, 15);
    }

    // A template, so that QSwitch and QPageButton can share it. Deleting a null pointer does
    // nothing, so a button whose second picture is null may be passed. The pointers are not reset,
    // so a button must not be painted after this.
    template <class Button>
    static void release(Button& button) {
        delete button.picture;
        delete button.picture2;
    }

    QPainter painter;
};

TEST_F(ButtonTest, ButtonStretchesItsPictureWhileVisible) {
    QButton button(nullptr);
    button.setGeometory(100, 200, 80, 40);
    button.paint(painter);
    EXPECT_TRUE(visible().empty()) << "no picture: a drawRect, which shows nothing";

    button.setPixmap("images/on.png");
    ASSERT_NE(button.picture, nullptr);
    ASSERT_TRUE(button.picture->hasImage());
    EXPECT_EQ(button.picture->image()->singleSprite, 1);
    button.paint(painter);
    auto drawn = quads();
    ASSERT_EQ(drawn.size(), 1u);
    // The whole 20 x 10 picture is the source, stretched over the button's 80 x 40.
    expectQuad(drawn[0], 100, 200, 80, 40, {0, 0, 20, 10});

    // Removes the sprite of the paint above, so that an empty screen afterwards means the hidden
    // button drew nothing.
    hideAllSprites();
    button.hide();
    button.paint(painter);
    EXPECT_TRUE(visible().empty());
    delete button.picture;
}

TEST_F(ButtonTest, SwitchDrawsItsStatePictureAndText) {
    struct Case {
        const char* name;
        bool state;
        bool withOff;
        bool hidden;
        const char* picture;  // null: none drawn
    };
    // State true picks picture and false picks picture2. With no off picture the switch does not
    // fall back to the on picture. The last row hides the widget and still expects the same result
    // as the first.
    const Case cases[] = {
        {"on", true, true, false, "on"},
        {"off", false, true, false, "off"},
        {"off without an off picture", false, false, false, nullptr},
        {"hidden still paints", true, true, true, "on"},
    };
    for (const Case& c : cases) {
        hideAllSprites();
        QSwitch sw(nullptr, "Sound");
        sw.setGeometory(50, 60, 120, 30);
        sw.setPixmap("on.png");
        if (c.withOff) {
            sw.setPixmap2("off.png");
        }
        sw.setState(c.state);
        if (c.hidden) {
            sw.hide();
        }
        sw.paint(painter);

        const auto drawn = quads();
        if (c.picture) {
            ASSERT_EQ(drawn.size(), 1u) << c.name;
            // The std::string makes this compare the text; == on two char pointers would compare
            // addresses.
            const QPixmap* expected = std::string(c.picture) == "on" ? sw.picture : sw.picture2;
            EXPECT_EQ(drawn[0].texture, textureOf(*expected)) << c.name;
            SCOPED_TRACE(c.name);
            // The quad's own source is passed back in, so only its place and size are tested here.
            // Which picture it shows was settled by the texture check above.
            expectQuad(drawn[0], 50, 60, 120, 30, drawn[0].source);
        } else {
            EXPECT_TRUE(drawn.empty()) << c.name;
        }
        const auto text = labels();
        // Expected in all the cases, including the one that draws no picture and the one where the
        // switch is hidden.
        ASSERT_EQ(text.size(), 1u) << c.name;
        EXPECT_EQ(text[0]->string(), "Sound") << c.name;
        EXPECT_EQ(text[0]->dimensions(), (engine::Size{120, 30})) << c.name;
        EXPECT_EQ(text[0]->horizontalAlignment(), engine::HAlign::Center) << c.name;
        EXPECT_EQ(text[0]->verticalAlignment(), engine::VAlign::Center) << c.name;
        release(sw);
    }
}

TEST_F(ButtonTest, PageButtonDrawsThePictureOfItsPage) {
    struct Case {
        int page;
        bool hidden;
        int picture;  // 1 first, 2 second, 0 none
    };
    // Page 0 shows picture and page 1 picture2. An index past either end, 2 or -1, draws nothing
    // and is not clamped to the nearest page. The last row has a valid page but a hidden button,
    // which stays blank, unlike QSwitch.
    const Case cases[] = {
        {0, false, 1}, {1, false, 2}, {2, false, 0}, {-1, false, 0}, {0, true, 0}};
    for (const Case& c : cases) {
        hideAllSprites();
        QPageButton button(nullptr);
        button.setGeometory(0, 0, 64, 32);
        button.setPixmap("on.png");
        button.setPixmap2("off.png");
        button.setPageIndex(c.page);
        if (c.hidden) {
            button.hide();
        }
        button.paint(painter);
        const auto drawn = quads();
        if (c.picture == 0) {
            EXPECT_TRUE(drawn.empty()) << c.page;
        } else {
            ASSERT_EQ(drawn.size(), 1u) << c.page;
            const QPixmap* expected = c.picture == 1 ? button.picture : button.picture2;
            EXPECT_EQ(drawn[0].texture, textureOf(*expected)) << c.page;
            SCOPED_TRACE(c.page);
            expectQuad(drawn[0], 0, 0, 64, 32, drawn[0].source);
        }
        EXPECT_TRUE(labels().empty());
        // Comes last because the texture check above still reads the surface through these
        // pictures.
        release(button);
    }
}

}  // namespace
