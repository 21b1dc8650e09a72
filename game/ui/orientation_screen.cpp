// The turn-your-device notice: a cover over the view's whole window, a phone that turns from
// upright to sideways, and the caption. It lives on the view's window layer only while it shows.
#include "game/ui/orientation_screen.h"

#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/text_label.h"
#include "game/core/trace.h"

namespace {

constexpr const char* kCaption = "Turn your device sideways";
constexpr const char* kFontName = "fonts/arial.ttf";
constexpr float kFontSize = 72.0f;
// The title screen's night colours: a deep cover, a golden phone, cream text.
constexpr engine::Rgba kCover{12, 24, 32, 240};
constexpr engine::Rgba kPhoneBody{233, 185, 73, 255};
constexpr engine::Rgba kPhoneScreen{28, 74, 58, 255};
constexpr engine::Rgb kCaptionColour{244, 236, 216};
// The phone in design units: body, bezel, and the speaker slot above the screen.
constexpr float kPhoneWidth = 200.0f;
constexpr float kPhoneHeight = 360.0f;
constexpr float kBezel = 14.0f;
constexpr float kChin = 34.0f;
// One turn of the phone: upright, turning, sideways, turning back (seconds).
constexpr float kHoldUpright = 0.8f;
constexpr float kTurn = 0.8f;
constexpr float kHoldSideways = 1.0f;
constexpr float kTurnBack = 0.4f;
constexpr float kCycle = kHoldUpright + kTurn + kHoldSideways + kTurnBack;

// 0 to 1, slow at both ends.
float ease(float t) {
    return 0.5f - 0.5f * std::cos(3.14159265f * t);
}

// Degrees clockwise at time t of the cycle.
float phoneAngle(float t) {
    if (t < kHoldUpright) {
        return 0.0f;
    }
    t -= kHoldUpright;
    if (t < kTurn) {
        return 90.0f * ease(t / kTurn);
    }
    t -= kTurn;
    if (t < kHoldSideways) {
        return 90.0f;
    }
    t -= kHoldSideways;
    return 90.0f * (1.0f - ease(std::fmin(t / kTurnBack, 1.0f)));
}

std::unique_ptr<engine::ColorLayer> block(engine::Rgba colour, engine::Vec2 at, engine::Size size) {
    auto layer = std::make_unique<engine::ColorLayer>(colour);
    layer->setPosition(at);
    layer->setContentSize(size);
    return layer;
}

}  // namespace

OrientationScreen::OrientationScreen(std::function<void(const QMouseEvent&)> release)
    : release_(std::move(release)) {}

OrientationScreen::~OrientationScreen() {
    hide();
}

bool OrientationScreen::holdsGame(float seconds) {
    if (!engine::Engine::exists() || engine::Engine::instance().view() == nullptr) {
        return false;
    }
    const bool upright = engine::Engine::instance().view()->upright();
    if (upright != upright_) {
        upright_ = upright;
        traceEvent("orientation", {traceNumber("upright", upright ? 1 : 0)});
        if (upright) {
            show();
        } else {
            hide();
        }
    }
    if (upright_) {
        clock_ = std::fmod(clock_ + seconds, kCycle);
        layout();
    }
    return upright_;
}

bool OrientationScreen::takes(const QMouseEvent& event) {
    if (swallowRest_) {
        if (event.type == QMouseEvent::Release) {
            swallowRest_ = false;
        }
        return true;
    }
    if (upright_) {
        swallowRest_ = event.type == QMouseEvent::Press;
        return true;
    }
    held_ = event.type != QMouseEvent::Release;
    last_ = event;
    return false;
}

void OrientationScreen::show() {
    if (held_) {
        // The finger is still down; the game sees it lift where it last was, and nothing more of
        // it.
        held_ = false;
        swallowRest_ = true;
        QMouseEvent lifted = last_;
        lifted.type = QMouseEvent::Release;
        release_(lifted);
    }
    if (root_ == nullptr) {
        engine::Engine& eng = engine::Engine::instance();
        root_ = std::make_unique<engine::Node>();
        cover_ = root_->add(block(kCover, {}, {}));
        phone_ = root_->add(std::make_unique<engine::Node>());
        phone_->setContentSize({kPhoneWidth, kPhoneHeight});
        phone_->setAnchor({0.5f, 0.5f});
        phone_->add(block(kPhoneBody, {}, {kPhoneWidth, kPhoneHeight}));
        phone_->add(block(kPhoneScreen, {kBezel, kChin},
                          {kPhoneWidth - 2 * kBezel, kPhoneHeight - 2 * kChin}));
        phone_->add(block(kPhoneScreen, {kPhoneWidth * 0.35f, kPhoneHeight - kChin * 0.65f},
                          {kPhoneWidth * 0.3f, kBezel * 0.6f}));
        auto caption = std::make_unique<engine::TextLabel>(kCaption, eng.font(kFontName, kFontSize),
                                                           engine::Size{}, engine::HAlign::Center,
                                                           engine::VAlign::Center);
        caption->setColour(kCaptionColour);
        caption->setAnchor({0.5f, 0.5f});
        caption_ = root_->add(std::move(caption));
    }
    clock_ = 0.0f;
    layout();
    engine::Engine::instance().view()->setWindowLayer(root_.get());
}

void OrientationScreen::hide() {
    if (root_ != nullptr && engine::Engine::exists()) {
        engine::View* view = engine::Engine::instance().view();
        if (view != nullptr && view->windowLayer() == root_.get()) {
            view->setWindowLayer(nullptr);
        }
    }
}

void OrientationScreen::layout() {
    const engine::View& view = *engine::Engine::instance().view();
    const engine::Vec2 origin = view.visibleOrigin();
    const engine::Size visible = view.visibleSize();
    cover_->setPosition(origin);
    cover_->setContentSize(visible);
    const float centreX = origin.x + visible.width / 2.0f;
    phone_->setPosition({centreX, origin.y + visible.height * 0.56f});
    phone_->setRotation(phoneAngle(clock_));
    // The caption wraps within the window's width.
    caption_->setDimensions({visible.width * 0.86f, kFontSize * 3.0f});
    caption_->setPosition(
        {centreX, origin.y + visible.height * 0.56f - kPhoneHeight * 0.5f - kFontSize * 2.0f});
}
