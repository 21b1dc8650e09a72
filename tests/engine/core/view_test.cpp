// The window-to-design mapping of the three resolution policies on window shapes players have,
// and the safe area a notch leaves.
#include "engine/core/view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;
using engine::View;

struct ViewCase {
    const char* name;
    Size frame;
    ResolutionPolicy policy;
    float scaleX, scaleY;
    Vec2 visibleOrigin;
    Size visibleSize;
};

class ViewMapping : public ::testing::TestWithParam<ViewCase> {
  protected:
    View makeView() const {
        View view("t", GetParam().frame);
        view.setDesignResolution({1024, 768}, GetParam().policy);
        return view;
    }
};

constexpr float kTol = 1e-3f;

TEST_P(ViewMapping, ScaleAndVisibleArea) {
    const ViewCase& c = GetParam();
    const View view = makeView();
    EXPECT_NEAR(view.scaleX(), c.scaleX, 1e-5);
    EXPECT_NEAR(view.scaleY(), c.scaleY, 1e-5);
    EXPECT_NEAR(view.visibleOrigin().x, c.visibleOrigin.x, kTol);
    EXPECT_NEAR(view.visibleOrigin().y, c.visibleOrigin.y, kTol);
    EXPECT_NEAR(view.visibleSize().width, c.visibleSize.width, kTol);
    EXPECT_NEAR(view.visibleSize().height, c.visibleSize.height, kTol);
    // The design rectangle is centred in the window at the view's scale.
    const engine::Rect vp = view.viewport();
    EXPECT_NEAR(vp.width, 1024 * c.scaleX, kTol);
    EXPECT_NEAR(vp.height, 768 * c.scaleY, kTol);
    EXPECT_NEAR(vp.x * 2 + vp.width, c.frame.width, kTol);
    EXPECT_NEAR(vp.y * 2 + vp.height, c.frame.height, kTol);
}

TEST_P(ViewMapping, WindowCornersLandOnTheVisibleAreaAndTheCentreOnTheDesignCentre) {
    const ViewCase& c = GetParam();
    const View view = makeView();
    const Vec2 centre = view.windowToDesign({c.frame.width / 2, c.frame.height / 2});
    EXPECT_NEAR(centre.x, 512, kTol);
    EXPECT_NEAR(centre.y, 384, kTol);
    // Window top left (y down) is the visible area's top left in design space (y up).
    const Vec2 topLeft = view.windowToDesign({0, 0});
    EXPECT_NEAR(topLeft.x, c.visibleOrigin.x, kTol);
    EXPECT_NEAR(topLeft.y, c.visibleOrigin.y + c.visibleSize.height, kTol);
    const Vec2 bottomRight = view.windowToDesign({c.frame.width, c.frame.height});
    EXPECT_NEAR(bottomRight.x, c.visibleOrigin.x + c.visibleSize.width, kTol);
    EXPECT_NEAR(bottomRight.y, c.visibleOrigin.y, kTol);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ViewMapping,
    ::testing::Values(ViewCase{"FillCropDesignSized",
                               {1024, 768},
                               ResolutionPolicy::FillCrop,
                               1,
                               1,
                               {0, 0},
                               {1024, 768}},
                      // 16:9 is wider than 4:3: the width decides, top and bottom are cropped.
                      ViewCase{"FillCropWide",
                               {1920, 1080},
                               ResolutionPolicy::FillCrop,
                               1.875f,
                               1.875f,
                               {0, 96},
                               {1024, 576}},
                      // A portrait phone: the height decides, the sides are cropped.
                      ViewCase{"FillCropTall",
                               {720, 1280},
                               ResolutionPolicy::FillCrop,
                               5.0f / 3,
                               5.0f / 3,
                               {296, 0},
                               {432, 768}},
                      ViewCase{"FillCropHalfSize",
                               {512, 384},
                               ResolutionPolicy::FillCrop,
                               0.5f,
                               0.5f,
                               {0, 0},
                               {1024, 768}},
                      // Show-all fits inside instead and shows bars beyond the design.
                      ViewCase{"ShowAllWide",
                               {1920, 1080},
                               ResolutionPolicy::ShowAll,
                               1.40625f,
                               1.40625f,
                               {-170.6667f, 0},
                               {1365.3333f, 768}},
                      // A phone held sideways: the height decides, margins left and right.
                      ViewCase{"ShowAllPhoneSideways",
                               {844, 390},
                               ResolutionPolicy::ShowAll,
                               390.0f / 768,
                               390.0f / 768,
                               {-319.0154f, 0},
                               {1662.0308f, 768}},
                      // Held upright: the width decides, margins above and below.
                      ViewCase{"ShowAllPhoneUpright",
                               {390, 844},
                               ResolutionPolicy::ShowAll,
                               390.0f / 1024,
                               390.0f / 1024,
                               {0, -724.0205f},
                               {1024, 2216.041f}},
                      ViewCase{"ExactFitWide",
                               {1920, 1080},
                               ResolutionPolicy::ExactFit,
                               1.875f,
                               1.40625f,
                               {0, 0},
                               {1024, 768}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(View, TouchOnADesignSizedWindowFlipsY) {
    View view("t", {1024, 768});
    view.setDesignResolution({1024, 768}, ResolutionPolicy::FillCrop);
    const Vec2 p = view.windowToDesign({100.7f, 67.8f});
    EXPECT_NEAR(p.x, 100.7f, kTol);
    EXPECT_NEAR(p.y, 700.2f, kTol);
}

TEST(View, ResizingTheWindowUpdatesTheMapping) {
    View view("t", {1024, 768});
    view.setDesignResolution({1024, 768}, ResolutionPolicy::FillCrop);
    view.setFrameSize({1920, 1080});
    EXPECT_NEAR(view.scaleX(), 1.875f, 1e-5);
    const Vec2 p = view.windowToDesign({0, 0});
    EXPECT_NEAR(p.y, 672, kTol);
}

TEST(View, TheDesignFitsTheSafeAreaAndTheMarginsTakeTheRest) {
    // A sideways phone with a notch on either side and a home bar at the bottom.
    View view("t", {844, 390});
    view.setDesignResolution({1024, 768}, ResolutionPolicy::ShowAll);
    view.setSafeInsets({44, 0, 44, 21});
    const float scale = 369.0f / 768;
    EXPECT_NEAR(view.scaleX(), scale, 1e-5);
    const engine::Rect vp = view.viewport();
    EXPECT_NEAR(vp.x, 44 + (756 - 1024 * scale) / 2, kTol);
    EXPECT_NEAR(vp.y, 0, kTol);
    EXPECT_NEAR(vp.height, 369, kTol);
    // The design's top left and bottom left corners, and a touch in the home bar's strip below
    // the design, which lies outside it.
    const Vec2 topLeft = view.windowToDesign({vp.x, 0});
    EXPECT_NEAR(topLeft.x, 0, kTol);
    EXPECT_NEAR(topLeft.y, 768, kTol);
    const Vec2 bottomLeft = view.windowToDesign({vp.x, 369});
    EXPECT_NEAR(bottomLeft.y, 0, kTol);
    EXPECT_LT(view.windowToDesign({vp.x, 385}).y, 0);
    EXPECT_LT(view.windowToDesign({10, 100}).x, 0);
    EXPECT_TRUE(view.hasMargins());
    // Insets that leave no room are ignored rather than collapsing the design.
    view.setSafeInsets({500, 0, 500, 0});
    EXPECT_NEAR(view.scaleX(), 390.0f / 768, 1e-5);
}

TEST(View, MarginsAndUprightFollowTheWindowsShape) {
    const struct {
        Size frame;
        ResolutionPolicy policy;
        bool margins, upright;
    } cases[] = {
        {{1024, 768}, ResolutionPolicy::ShowAll, false, false},
        {{2048, 1536}, ResolutionPolicy::ShowAll, false, false},
        {{1920, 1080}, ResolutionPolicy::ShowAll, true, false},
        {{390, 844}, ResolutionPolicy::ShowAll, true, true},
        // Upright means taller than wide: a square window is not, one pixel taller is.
        {{768, 768}, ResolutionPolicy::ShowAll, true, false},
        {{768, 769}, ResolutionPolicy::ShowAll, true, true},
        {{1920, 1080}, ResolutionPolicy::FillCrop, false, false},
    };
    for (const auto& c : cases) {
        View view("t", c.frame);
        view.setDesignResolution({1024, 768}, c.policy);
        EXPECT_EQ(view.hasMargins(), c.margins) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(view.upright(), c.upright) << c.frame.width << "x" << c.frame.height;
    }
}

TEST(View, DegenerateSizesKeepAFiniteMapping) {
    const struct {
        Size frame, design;
    } cases[] = {{{0, 0}, {1024, 768}}, {{800, 600}, {0, 768}}, {{800, 600}, {1024, 0}}};
    for (const auto& c : cases) {
        for (auto policy :
             {ResolutionPolicy::ExactFit, ResolutionPolicy::FillCrop, ResolutionPolicy::ShowAll}) {
            View view("t", c.frame);
            view.setDesignResolution(c.design, policy);
            const Vec2 p = view.windowToDesign({10, 10});
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            EXPECT_TRUE(std::isfinite(view.visibleSize().width));
        }
    }
}

}  // namespace
