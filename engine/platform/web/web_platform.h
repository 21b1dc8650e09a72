// The web backend: the page's canvas with a WebGL 1 context drawn by the shared renderer, the
// system clock, the store in localStorage and sound through audio elements. Frames run from the
// browser's animation frames. The view's frame is the canvas in CSS pixels (it changes as the
// window is resized or turned); the canvas's backing size is its CSS size times the device pixel
// ratio, held to at most 2 pixels per CSS pixel and twice the pictures' pixel count (a phone's
// full resolution costs frames and shows no more of pictures made for 1024 x 768); the view fits
// the design into the page's safe area and the backdrop fills the rest.
//
// Page life: a hidden page is the background (frames stop, music pauses, a held touch ends); the
// browser's back button is the back key; leaving or reloading the page ends the application, whose
// exit saves the profile; a game that ends by itself (it quit) says so on the page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app_info.h"
#include "engine/core/engine.h"

namespace engine {

class WebPage;

struct WebOptions {
    AppInfo app;                                     // the store is the item "<name>.store"
    std::string canvas = "#canvas";                  // CSS selector of the canvas
    std::vector<std::string> assetRoots{"/assets"};  // folders of the preloaded files
    // The preloaded WebP pictures, decoded by the browser before the game starts.
    std::string pictureFolder = "/assets/images";
    // The screen the pictures are made for: the canvas draws at most twice its pixel count.
    Size artSize{1024, 768};
    // Runs before every frame with its number (from 0).
    std::function<void(long long frame)> beforeFrame;
};

class WebPlatform {
  public:
    explicit WebPlatform(WebOptions options);
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    Engine& engine() { return *engine_; }

    // Makes the WebGL 1 context, then (once the browser has decoded the pictures) launches the
    // application and starts the frames; returns at once, as both run from the browser's event
    // loop. False (with a logged reason) when the canvas gives no WebGL 1 context.
    bool start(std::unique_ptr<Application> app);

  private:
    WebOptions options_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<WebPage> page_;
    std::unique_ptr<Application> app_;  // until the pictures are decoded
};

}  // namespace engine
