// The text label pool: which label a string goes to, where it lands, how it is aligned and
// ordered among images, that a repaint may draw any number of strings, and that an overlong
// string is cut on a character boundary.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/sprite.h"
#include "engine/core/text_label.h"
#include "game/media/surface.h"
#include "game/media/text.h"
#include "tests/game/media/media_fixture.h"

namespace {

// Draws strings through SDL_DrawString and reads back the visible labels or draw commands to check
// their text, place, alignment and depth. Each test opens a repaint with hideAllSprites, so that
// labels shown earlier are hidden and can be taken again, then draws and inspects the result.
// Labels and depths are handed out in draw order, so the order of the draw calls is itself part of
// what is checked.
const SDL_Color kWhite{255, 255, 255, 0};

class TextTest : public MediaFixture {
  protected:
    // The box, size and colour are fixed, so callers vary only the text and the alignment codes;
    // the default codes 0, 0 centre it both ways.
    void draw(const std::string& text, int horizontal = 0, int vertical = 0) {
        SDL_DrawString(100, 50, 400, 30, text.c_str(), horizontal, vertical, 12, kWhite);
    }
    // Keeps the order and the duplicates that labels() returns, so comparing the result with a
    // list checks the sequence and the count as well as the words.
    std::vector<std::string> shownStrings() const {
        std::vector<std::string> out;
        for (const engine::TextLabel* label : labels()) {
            out.push_back(label->string());
        }
        return out;
    }
};

TEST_F(TextTest, LabelIsCentredInItsBoxWithTheGivenColour) {
    hideAllSprites();
    SDL_DrawString(100, 50, 400, 30, "Level 3", 0, 0, 12, SDL_Color{255, 200, 10, 0});
    const auto shown = labels();
    ASSERT_EQ(shown.size(), 1u);
    const engine::TextLabel& label = *shown[0];
    EXPECT_EQ(label.string(), "Level 3");
    // The label's position is the centre of its box, with y counted upwards on a screen 768 high:
    // x = 100 + 400 / 2 = 300 and y = 768 - 50 - 30 / 2 = 703.
    EXPECT_FLOAT_EQ(label.position().x, 300.0f);
    EXPECT_FLOAT_EQ(label.position().y, 703.0f);
    EXPECT_FLOAT_EQ(label.dimensions().width, 400.0f);
    EXPECT_FLOAT_EQ(label.dimensions().height, 30.0f);
    EXPECT_EQ(label.colour(), (engine::Rgb{255, 200, 10}));
    ASSERT_NE(label.font(), nullptr);
    // The requested size is scaled, not used as pixels: 12 gives a font of 21 pixels.
    EXPECT_FLOAT_EQ(label.font()->pixelSize(), 21.0f);
}

TEST_F(TextTest, AlignmentCodesMapOneToLeftOrTopTwoToRightOrBottomOthersToCentre) {
    struct AlignCase {
        int horizontal, vertical;
        engine::HAlign h;
        engine::VAlign v;
    };
    // The mixed pair 1, 2 shows that the two axes are mapped independently, and 7, -1 shows that
    // codes out of range fall back to the centre.
    const AlignCase cases[] = {
        {0, 0, engine::HAlign::Center, engine::VAlign::Center},
        {1, 1, engine::HAlign::Left, engine::VAlign::Top},
        {2, 2, engine::HAlign::Right, engine::VAlign::Bottom},
        {1, 2, engine::HAlign::Left, engine::VAlign::Bottom},
        {7, -1, engine::HAlign::Center, engine::VAlign::Center},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << ", " << c.vertical);
        hideAllSprites();
        draw("aligned", c.horizontal, c.vertical);
        const auto shown = labels();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->horizontalAlignment(), c.h);
        EXPECT_EQ(shown[0]->verticalAlignment(), c.v);
    }
}

TEST_F(TextTest, SlotsAreTakenInDrawOrderAndReusedFromTheFirstAfterARepaint) {
    hideAllSprites();
    draw("same");
    // The same text again must take a second label; a pool that looked labels up by their string
    // would show only one.
    draw("same");
    draw("third");
    const auto first = labels();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(shownStrings(), (std::vector<std::string>{"same", "same", "third"}));

    hideAllSprites();
    draw("x");
    draw("y");
    const auto second = labels();
    ASSERT_EQ(second.size(), 2u);
    // The addresses are compared, so these must be the very labels of the first repaint although
    // their strings have changed. The third label has to stay hidden, which the size check above
    // covers.
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(second[1], first[1]);
    EXPECT_EQ(shownStrings(), (std::vector<std::string>{"x", "y"}));
}

TEST_F(TextTest, EveryStringOfABusyRepaintIsShownAndLabelsAreReusedNextTime) {
    constexpr int kStrings = 40;
    std::vector<std::string> expected;
    for (int i = 0; i < kStrings; ++i) {
        expected.push_back("line " + std::to_string(i));
    }
    hideAllSprites();
    for (const std::string& s : expected) {
        draw(s);
    }
    EXPECT_EQ(shownStrings(), expected);
    // Counted once the first repaint has made all the labels it needs, so any growth after the
    // second means that labels were added instead of reused.
    const size_t nodes = layer->children().size();

    hideAllSprites();
    for (const std::string& s : expected) {
        draw(s);
    }
    EXPECT_EQ(shownStrings(), expected);
    EXPECT_EQ(layer->children().size(), nodes);
}

TEST_F(TextTest, OverlongStringIsCutToFitItsSlotOnACharacterBoundary) {
    const std::string e2 = "\xc3\xa9";          // 2-byte character
    const std::string e3 = "\xe2\x82\xac";      // 3-byte character
    const std::string e4 = "\xf0\x9f\x98\x80";  // 4-byte character
    struct CutCase {
        const char* name;
        std::string text;
        std::string expected;
    };
    // The limit is 1023 bytes, not characters. After 1021 bytes a two-byte character ends at 1023
    // and stays; after 1022 it would end at 1024, so it is dropped whole, leaving 1022 bytes. Text
    // behind a dropped character goes too, as "tail" shows.
    const CutCase cases[] = {
        {"3000 characters", std::string(3000, 'a'), std::string(1023, 'a')},
        {"exactly 1023", std::string(1023, 'b'), std::string(1023, 'b')},
        {"1024", std::string(1024, 'c'), std::string(1023, 'c')},
        {"two-byte character fits", std::string(1021, 'd') + e2, std::string(1021, 'd') + e2},
        {"two-byte character across the end", std::string(1022, 'e') + e2, std::string(1022, 'e')},
        {"three-byte character across the end", std::string(1021, 'f') + e3 + "tail",
         std::string(1021, 'f')},
        {"four-byte character across the end", std::string(1020, 'g') + e4, std::string(1020, 'g')},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        hideAllSprites();
        draw(c.text);
        EXPECT_EQ(shownStrings(), std::vector<std::string>{c.expected});
    }
}

TEST_F(TextTest, TextTakesDepthsFromThePaintOrderAmongImages) {
    SDL_Surface* back = load("text_back.png", 16, 16, false);
    SDL_Surface* front = load("text_front.png", 16, 16, true);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    hideAllSprites();
    draw("under");
    SDL_BlitSurface(back, nullptr, nullptr, nullptr);
    draw("between");
    SDL_BlitSurface(front, nullptr, nullptr, nullptr);
    draw("over");
    // Three strings and two images take one depth each from the same counter.
    EXPECT_EQ(currentZorder, 5);

    std::vector<std::string> order;
    // Text is recognised by its label's string and images by their sprite node, so the walk yields
    // one back-to-front list across both kinds.
    for (const engine::DrawCommand& cmd : visible()) {
        if (cmd.kind == engine::DrawCommand::Kind::Text) {
            order.push_back(cmd.label->string());
        } else if (cmd.node == back->sprite) {
            order.push_back("back");
        } else if (cmd.node == front->sprite) {
            order.push_back("front");
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"under", "back", "between", "front", "over"}));
}

}  // namespace
