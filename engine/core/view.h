// The view maps the window's pixels onto the design resolution. Fill-and-crop scales the design
// uniformly until it covers the window and crops what overflows, centred.
#pragma once

#include <string>

#include "engine/core/geometry.h"

namespace engine {

enum class ResolutionPolicy { ExactFit = 0, FillCrop = 1, ShowAll = 2 };

class View {
  public:
    explicit View(std::string title = "", Size frameSize = {1024, 768});

    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }
    // Window size in pixels.
    void setFrameSize(Size s);
    Size frameSize() const { return frameSize_; }
    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size designSize() const { return design_; }
    ResolutionPolicy policy() const { return policy_; }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float contentScaleFactor() const { return contentScale_; }

    // Window pixels per design unit along each axis.
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Where the design rectangle lands in the window, in pixels (may extend past the window).
    // Centred, so x and y are the same offsets from either edge.
    Rect viewport() const;
    // The part of the design space the window shows: origin bottom left, in design units. Under
    // fill-and-crop it lies inside the design rectangle; under show-all it reaches past it.
    Vec2 visibleOrigin() const;
    Size visibleSize() const;
    // A window pixel (origin top left, y down) to design space (origin bottom left, y up).
    Vec2 windowToDesign(Vec2 windowPixel) const;

  private:
    void update();

    std::string title_;
    Size frameSize_;
    Size design_{1024, 768};
    ResolutionPolicy policy_ = ResolutionPolicy::FillCrop;
    float contentScale_ = 1.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
};

}  // namespace engine
