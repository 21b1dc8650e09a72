// The view maps the window's pixels onto the design resolution. Show-all (the fit) scales the
// design uniformly until the whole of it fits, centred, and leaves margins beyond it that the
// renderer fills with the backdrop; fill-and-crop scales it until it covers the window and crops
// what overflows; exact-fit stretches each axis. The design is laid into the window's safe area
// (the window less the insets a notch or rounded corners claim), the margins cover the rest.
#pragma once

#include <string>

#include "engine/core/geometry.h"

namespace engine {

class Node;

enum class ResolutionPolicy { ExactFit = 0, FillCrop = 1, ShowAll = 2 };

// Window pixels along each edge that the design keeps clear of.
struct Insets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

class View {
  public:
    explicit View(std::string title = "", Size frameSize = {1024, 768});

    const std::string& title() const { return title_; }
    void setTitle(std::string t) { title_ = std::move(t); }
    // Window size in pixels.
    void setFrameSize(Size s);
    Size frameSize() const { return frameSize_; }
    // A window taller than wide (a phone held upright).
    bool upright() const { return frameSize_.height > frameSize_.width; }
    void setSafeInsets(Insets insets);
    Insets safeInsets() const { return insets_; }
    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size designSize() const { return design_; }
    ResolutionPolicy policy() const { return policy_; }

    // Window pixels per design unit along each axis.
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Where the design rectangle lands in the window: window pixels, origin top left, y down
    // (under fill-and-crop it extends past the window).
    Rect viewport() const;
    // True when the design rectangle leaves part of the window uncovered.
    bool hasMargins() const;
    // The whole window in design space: origin bottom left, in design units. Under fill-and-crop
    // it lies inside the design rectangle; under show-all it reaches past it into the margins.
    Vec2 visibleOrigin() const;
    Size visibleSize() const;
    // A window pixel (origin top left, y down) to design space (origin bottom left, y up).
    Vec2 windowToDesign(Vec2 windowPixel) const;

    // A tree drawn over the whole window after the scene, margins included, in design units (the
    // scene itself is clipped to the design rectangle). Not owned; null for none. Its owner
    // clears it before the node goes.
    void setWindowLayer(const Node* layer) { windowLayer_ = layer; }
    const Node* windowLayer() const { return windowLayer_; }

  private:
    void update();

    std::string title_;
    Size frameSize_;
    Insets insets_;
    Size design_{1024, 768};
    ResolutionPolicy policy_ = ResolutionPolicy::FillCrop;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    const Node* windowLayer_ = nullptr;
};

}  // namespace engine
