// Where a blit puts its sprite (position, size, source region, y flip), and what it does with
// opacity overrides, rotation, clip rectangles and surfaces it cannot draw.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/sprite.h"
#include "game/media/fixed_results.h"
#include "game/media/iw2d.h"
#include "game/media/surface.h"
#include "tests/game/media/media_fixture.h"

namespace {

// Uses EXPECT rather than ASSERT, so one run reports every side that is off. EXPECT_FLOAT_EQ
// allows for the last few bits lost when a position goes through the sprite's centre and back.
void expectRect(const ScreenRect& actual, const ScreenRect& expected) {
    EXPECT_FLOAT_EQ(actual.left, expected.left);
    EXPECT_FLOAT_EQ(actual.bottom, expected.bottom);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// Takes the expected values as floats, so the integer fields of an SDL_Rect can be passed straight
// in and compared with the engine's float rectangle.
void expectSource(const engine::Rect& actual, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.width, w);
    EXPECT_FLOAT_EQ(actual.height, h);
}

// One blit and its outcome. An empty optional stands for a null rectangle pointer, which is not
// the same input as a rectangle of size 0; the expected rectangles are the fully resolved ones,
// with no null or 0 left to interpret.
struct PlacementCase {
    const char* name;
    std::optional<SDL_Rect> source;
    std::optional<SDL_Rect> destination;
    SDL_Rect expectedSource;
    SDL_Rect expectedDesign;  // where the picture lands, design pixels
};

// The picture is 64 x 32.
const PlacementCase kPlacements[] = {
    {"both null: whole image at its own place",
     std::nullopt,
     std::nullopt,
     {0, 0, 64, 32},
     {0, 0, 64, 32}},
    {"null destination: the source's place and size",
     SDL_Rect{8, 4, 16, 8},
     std::nullopt,
     {8, 4, 16, 8},
     {8, 4, 16, 8}},
    {"destination size 0: source size",
     SDL_Rect{8, 4, 16, 8},
     SDL_Rect{100, 200, 0, 0},
     {8, 4, 16, 8},
     {100, 200, 16, 8}},
    {"only height 0",
     SDL_Rect{8, 4, 16, 8},
     SDL_Rect{100, 200, 32, 0},
     {8, 4, 16, 8},
     {100, 200, 32, 8}},
    {"only width 0",
     SDL_Rect{8, 4, 16, 8},
     SDL_Rect{100, 200, 0, 24},
     {8, 4, 16, 8},
     {100, 200, 16, 24}},
    {"null source stretched",
     std::nullopt,
     SDL_Rect{10, 20, 128, 64},
     {0, 0, 64, 32},
     {10, 20, 128, 64}},
    {"100 x 50 at the top edge",
     std::nullopt,
     SDL_Rect{0, 0, 100, 50},
     {0, 0, 64, 32},
     {0, 0, 100, 50}},
    {"negative position",
     SDL_Rect{0, 0, 20, 10},
     SDL_Rect{-10, -5, 0, 0},
     {0, 0, 20, 10},
     {-10, -5, 20, 10}},
};

class BlitTest : public MediaFixture {};

TEST_F(BlitTest, PlacesScalesAndFlipsTheSprite) {
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        SDL_Surface* picture = load("placement.png", 64, 32, false);
        ASSERT_NE(picture, nullptr);
        // Clears what earlier cases drew, so that the single quad expected below can only come
        // from this case's blit.
        hideAllSprites();
        // Turns an empty optional into a null pointer and a filled one into a pointer into
        // kPlacements, which outlives the call.
        const SDL_Rect* src = c.source ? &*c.source : nullptr;
        const SDL_Rect* dst = c.destination ? &*c.destination : nullptr;
        ASSERT_EQ(SDL_BlitSurface(picture, src, nullptr, dst), 0);

        const auto shown = quads();
        ASSERT_EQ(shown.size(), 1u);
        const SDL_Rect& s = c.expectedSource;
        const SDL_Rect& d = c.expectedDesign;
        expectSource(shown[0].source, s.x, s.y, s.w, s.h);
        expectRect(screenRectOf(shown[0]), expectedScreenRect(d.x, d.y, d.w, d.h));
        // The sprite's position is its centre, flipped against the design height.
        EXPECT_FLOAT_EQ(picture->sprite->position().x, d.x + d.w / 2.0f);
        // For the 16 x 8 picture at (100, 200) the centre is 100 + 8 = 108 across and 768 - 200 -
        // 4 = 564 up.
        EXPECT_FLOAT_EQ(picture->sprite->position().y, 768.0f - d.y - d.h / 2.0f);
    }
}

// The clip rectangle takes the place of a null source, so it decides both which part of the
// picture is read and, with a destination of size 0, how large it is drawn.
TEST_F(BlitTest, NullSourceRectangleUsesTheClipRectangle) {
    SDL_Surface* picture = load("clip.png", 64, 32, false);
    ASSERT_NE(picture, nullptr);
    // A null rectangle and a null surface both give 0, while the accepted clip below gives 1.
    EXPECT_EQ(SDL_SetClipRect(picture, nullptr), 0);
    EXPECT_EQ(SDL_SetClipRect(nullptr, &picture->clip_rect), 0);
    const SDL_Rect clip{16, 8, 32, 16};
    ASSERT_EQ(SDL_SetClipRect(picture, &clip), 1);
    SDL_Rect readBack;
    SDL_GetClipRect(picture, &readBack);
    EXPECT_EQ(readBack, clip);

    hideAllSprites();
    const SDL_Rect at{300, 100, 0, 0};
    SDL_BlitSurface(picture, nullptr, nullptr, &at);
    const auto shown = quads();
    ASSERT_EQ(shown.size(), 1u);
    // The drawn size is the clip's 32 x 16, not the picture's 64 x 32.
    expectSource(shown[0].source, 16, 8, 32, 16);
    expectRect(screenRectOf(shown[0]), expectedScreenRect(300, 100, 32, 16));
}

// SDL_UpperBlit changes the caller's destination rectangle: the position stays and the size
// becomes that of the source region, so the argument cannot be const or shared between calls.
TEST_F(BlitTest, UpperBlitWritesTheDrawnSourceSize) {
    SDL_Surface* picture = load("upper.png", 64, 32, false);
    ASSERT_NE(picture, nullptr);
    hideAllSprites();
    const SDL_Rect region{2, 3, 10, 12};
    SDL_Rect at{5, 5, 0, 0};
    ASSERT_EQ(SDL_UpperBlit(picture, &region, nullptr, &at), 0);
    EXPECT_EQ(at, (SDL_Rect{5, 5, 10, 12}));

    // The incoming 7 x 7 is not 0, yet it is overwritten too. With a null source and no clip set,
    // the size written is that of the whole picture.
    SDL_Rect whole{40, 50, 7, 7};
    ASSERT_EQ(SDL_UpperBlit(picture, nullptr, nullptr, &whole), 0);
    EXPECT_EQ(whole, (SDL_Rect{40, 50, 64, 32}));
}

// The steps run on one surface and depend on their order: the third expects 0x80 only because the
// second set it. Values above 256 lose their high bits, so 0x140 gives 0x40 and 0x1ff gives 0xff.
// The low byte of 256 itself is 0, so it has to be recognised before the cut, or such a picture
// would turn fully transparent.
TEST_F(BlitTest, OpacityOverrideAppliesItsLowByteAndStaysAfterwards) {
    struct Step {
        uint32_t flags;
        uint8_t expectedOpacity;
    };
    // 256 means no override: the sprite keeps whatever opacity it had.
    const Step steps[] = {{kNoOpacityOverride, 255},
                          {0x80, 0x80},
                          {kNoOpacityOverride, 0x80},
                          {0x140, 0x40},
                          {0x1ff, 0xff},
                          {0, 0}};
    SDL_Surface* picture = load("opacity.png", 16, 16, true);
    ASSERT_NE(picture, nullptr);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.flags);
        picture->flags = step.flags;
        hideAllSprites();
        SDL_BlitSurface(picture, nullptr, nullptr, nullptr);
        const auto shown = quads();
        // This holds for the last step as well: a sprite with opacity 0 is still in the draw list.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].opacity, step.expectedOpacity);
    }
}

// The angle belongs to the sprite, not to one blit. Neither hiding the sprite nor a plain blit
// resets it, so a caller that wants the picture upright again has to set the angle itself.
TEST_F(BlitTest, RotationIsSetByTheRotatedBlitAndKeptByLaterBlits) {
    SDL_Surface* picture = load("rotate.png", 100, 50, false);
    ASSERT_NE(picture, nullptr);
    const SDL_Rect at{200, 300, 0, 0};
    hideAllSprites();
    ASSERT_EQ(SDL_BlitSurfaceWithRotation(picture, nullptr, nullptr, &at, 90.0f), 0);
    // A quarter turn about the centre (250, 768 - 325) swaps the extents.
    ScreenRect turned = screenRectOf(quads().at(0));
    // The centre is 250 across and 768 - 325 = 443 up. Turned, the 100 x 50 picture is 50 wide and
    // 100 high, so its left edge is 250 - 25 = 225 and its bottom 443 - 50 = 393. The wider
    // tolerance covers the rounding of sine and cosine.
    EXPECT_NEAR(turned.left, 225.0f, 1e-3);
    EXPECT_NEAR(turned.bottom, 393.0f, 1e-3);
    EXPECT_NEAR(turned.width, 50.0f, 1e-3);
    EXPECT_NEAR(turned.height, 100.0f, 1e-3);

    hideAllSprites();
    SDL_BlitSurface(picture, nullptr, nullptr, &at);
    EXPECT_FLOAT_EQ(picture->sprite->rotation(), 90.0f);
}

// Covers three reasons for refusal: no surface, a surface without a picture, and no published
// layer. The checks at the end apply to all of these calls together.
TEST_F(BlitTest, UndrawableSourcesReturnMinusOneAndShowNothing) {
    SDL_Surface* blank = SDL_CreateRGBSurface(0, 40, 20, 32, 0, 0, 0, 0);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->w, 40);
    EXPECT_EQ(blank->clip_rect, (SDL_Rect{0, 0, 40, 20}));
    EXPECT_EQ(blank->flags, kNoOpacityOverride);
    EXPECT_EQ(blank->singleSprite, 1);
    // This picture could be drawn, so its refusal below can only come from the missing layer. It
    // is never blitted before that, which lets the hasSprite check show that a refused blit
    // creates no sprite.
    SDL_Surface* picture = load("nolayer.png", 8, 8, false);
    ASSERT_NE(picture, nullptr);

    hideAllSprites();
    EXPECT_EQ(SDL_BlitSurface(nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(SDL_BlitSurfaceWithRotation(nullptr, nullptr, nullptr, nullptr, 10.0f), -1);
    EXPECT_EQ(SDL_BlitSurface(blank, nullptr, nullptr, nullptr), -1);
    // The results of these two calls are not looked at; the empty quad list and the unchanged
    // currentZorder below cover them.
    Iw2DDrawImage(nullptr, CIwVec2(0, 0));
    Iw2DDrawImageRegion(nullptr, CIwVec2(0, 0), CIwVec2(0, 0), CIwVec2(4, 4));
    // Before a layer is published there is nothing to attach a sprite to.
    MainLayer::setInstance(nullptr);
    EXPECT_EQ(SDL_BlitSurface(picture, nullptr, nullptr, nullptr), -1);
    // The instance is set through a static call, so the fixture's layer is put back before
    // anything else relies on it.
    MainLayer::setInstance(layer);
    EXPECT_EQ(picture->hasSprite, 0);
    EXPECT_TRUE(quads().empty());
    // A refused blit must not use up a place in the drawing order.
    EXPECT_EQ(currentZorder, 0);
}

TEST_F(BlitTest, Iw2DImageCallsBlitWithRectanglesCutTo16Bits) {
    struct Iw2DCase {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so each row can call a
        // different overload on a surface that is loaded later.
        void (*draw)(SDL_Surface*);
        SDL_Rect expectedSource;
        SDL_Rect expectedDesign;
    };
    const Iw2DCase cases[] = {
        {"region with size",
         [](SDL_Surface* s) {
             // The arguments after the surface are position, drawn size, source offset and source
             // size; the next case leaves out the drawn size and so draws at source size.
             Iw2DDrawImageRegion(s, CIwVec2(10, 20), CIwVec2(30, 40), CIwVec2(4, 2), CIwVec2(8, 6));
         },
         {4, 2, 8, 6},
         {10, 20, 30, 40}},
        {"region at source size",
         [](SDL_Surface* s) {
             Iw2DDrawImageRegion(s, CIwVec2(10, 20), CIwVec2(4, 2), CIwVec2(8, 6));
         },
         {4, 2, 8, 6},
         {10, 20, 8, 6}},
        {"whole image with size",
         [](SDL_Surface* s) { Iw2DDrawImage(s, CIwVec2(10, 20), CIwVec2(64, 16)); },
         {0, 0, 32, 16},
         {10, 20, 64, 16}},
        {"whole image at its size",
         [](SDL_Surface* s) { Iw2DDrawImage(s, CIwVec2(10, 20)); },
         {0, 0, 32, 16},
         {10, 20, 32, 16}},
        {"components cut to 16 bits",
         [](SDL_Surface* s) {
             // Only the low 16 bits are kept, read as signed: 65536 + 10 becomes 10, and 65536 -
             // 20 = 65516 becomes -20.
             Iw2DDrawImageRegion(s, CIwVec2(65536 + 10, 65536 - 20), CIwVec2(65536 + 30, 40),
                                 CIwVec2(65536 + 4, 2), CIwVec2(8, 65536 + 6));
         },
         {4, 2, 8, 6},
         {10, -20, 30, 40}},
    };
    for (const Iw2DCase& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* picture = load("iw2d.png", 32, 16, false);
        ASSERT_NE(picture, nullptr);
        hideAllSprites();
        c.draw(picture);
        const auto shown = quads();
        ASSERT_EQ(shown.size(), 1u);
        const SDL_Rect& s = c.expectedSource;
        const SDL_Rect& d = c.expectedDesign;
        expectSource(shown[0].source, s.x, s.y, s.w, s.h);
        expectRect(screenRectOf(shown[0]), expectedScreenRect(d.x, d.y, d.w, d.h));
    }
}

// Red is the lowest byte, then green, blue and alpha, so 0x12, 0x34, 0x56 give 0xff563412. The
// alpha passed to SDL_MapRGBA is ignored, and a null format is accepted.
TEST(MapRgbTest, PacksRedLowWithOpaqueAlphaWhateverAlphaIsAsked) {
    EXPECT_EQ(SDL_MapRGB(&pixFormat, 0x12, 0x34, 0x56), 0xff563412u);
    EXPECT_EQ(SDL_MapRGBA(&pixFormat, 0x12, 0x34, 0x56, 0x00), 0xff563412u);
    EXPECT_EQ(SDL_MapRGBA(nullptr, 0xff, 0, 0, 0x7f), 0xff0000ffu);
}

}  // namespace
