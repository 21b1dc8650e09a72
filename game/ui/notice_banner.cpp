// The notice banner: a dark strip with a golden edge at the bottom of the design, the notice in
// cream and a close mark at its right end.
#include "game/ui/notice_banner.h"

#include <algorithm>
#include <utility>

#include "engine/core/clipped_text.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/text_label.h"
#include "game/core/trace.h"
#include "game/display/screen_layout.h"

namespace {

constexpr const char* kLogTag = "notice";
constexpr const char* kFontName = "fonts/arial.ttf";
// Large enough to read on a phone, where the design shows at about half size.
constexpr float kFontSize = 34.0f;
constexpr float kCloseSize = 40.0f;
// The banner in design pixels, origin top left: below the title's lowest button (Continue ends
// at 652) and clear of the bottom edge; upright, as wide as the buttons' column allows and tall
// enough for four lines.
const QRect kAcross(48, 662, 928, 92);
const QRect kUpright(280, 662, 464, 200);
constexpr float kEdge = 3.0f;
constexpr float kPadding = 22.0f;
constexpr float kCloseWidth = 48.0f;
// The title screen's night colours, as the turn-your-device notice has them.
constexpr engine::Rgba kCover{12, 24, 32, 235};
constexpr engine::Rgba kEdgeColour{233, 185, 73, 255};
constexpr engine::Rgb kTextColour{244, 236, 216};
// A longer notice would not fit the banner's two lines; it loses its middle, which for a long
// folder name keeps where it starts and what is wrong with it.
constexpr size_t kLongestNotice = 84;
constexpr size_t kKeptHead = 40;

NoticeBanner* currentBanner = nullptr;

std::unique_ptr<engine::ColorLayer> block(engine::Rgba colour, engine::Vec2 at, engine::Size size) {
    auto layer = std::make_unique<engine::ColorLayer>(colour);
    layer->setPosition(at);
    layer->setContentSize(size);
    return layer;
}

bool onBanner(const QMouseEvent& event) {
    const QRect r = NoticeBanner::designRect();
    return event.x >= r.x() && event.x < r.x() + r.width() && event.y >= r.y() &&
           event.y < r.y() + r.height();
}

std::string fitted(const std::string& text) {
    if (text.size() <= kLongestNotice) {
        return text;
    }
    size_t tail = text.size() - (kLongestNotice - kKeptHead);
    // Forward to the start of a character (a UTF-8 continuation is 10xxxxxx).
    while (tail < text.size() && (static_cast<unsigned char>(text[tail]) & 0xC0) == 0x80) {
        ++tail;
    }
    return clipped(text, kKeptHead) + text.substr(tail);
}

engine::View* view() {
    return engine::Engine::exists() ? engine::Engine::instance().view() : nullptr;
}

}  // namespace

NoticeBanner::NoticeBanner() = default;

QRect NoticeBanner::designRect() {
    const bool upright = screenLayout != nullptr && screenLayout->shape() == LayoutShape::Tall;
    return upright ? kUpright : kAcross;
}

NoticeBanner::~NoticeBanner() {
    hide();
    if (currentBanner == this) {
        currentBanner = nullptr;
    }
}

NoticeBanner* NoticeBanner::current() {
    return currentBanner;
}

void NoticeBanner::setCurrent(NoticeBanner* banner) {
    currentBanner = banner;
}

void NoticeBanner::post(const std::string& text) {
    engine::logPrintf(engine::LogPriority::Warn, kLogTag, "%s", text.c_str());
    if (std::find(waiting_.begin(), waiting_.end(), text) != waiting_.end()) {
        return;
    }
    traceEvent("notice", {traceText("text", text.c_str())});
    waiting_.push_back(text);
}

void NoticeBanner::follow(bool titleShowing) {
    const bool wanted = titleShowing && !waiting_.empty();
    if (wanted) {
        show();
    } else if (shown_) {
        hide();
    }
}

bool NoticeBanner::takes(const QMouseEvent& event) {
    if (swallowRest_) {
        swallowRest_ = event.type != QMouseEvent::Release;
        return true;
    }
    if (!shown_ || event.type != QMouseEvent::Press || !onBanner(event)) {
        return false;
    }
    traceEvent("notice-dismissed", {traceText("text", waiting_.front().c_str())});
    waiting_.pop_front();
    hide();
    swallowRest_ = true;
    return true;
}

void NoticeBanner::show() {
    engine::View* shownOn = view();
    if (shownOn == nullptr) {
        return;
    }
    // Whatever else has the window's layer keeps it; the banner waits.
    if (shownOn->windowLayer() != nullptr && shownOn->windowLayer() != root_.get()) {
        return;
    }
    const QRect rect = designRect();
    if (root_ == nullptr || rect != builtFor_) {
        // The window's shape changed: the old nodes leave the view before they go.
        shownOn->setWindowLayer(nullptr);
        build(rect);
    }
    place(rect);
    const std::string& text = waiting_.front();
    if (text != captionOf_) {
        captionOf_ = text;
        caption_->setString(fitted(text));
    }
    shownOn->setWindowLayer(root_.get());
    shown_ = true;
}

void NoticeBanner::build(const QRect& rect) {
    engine::Engine& eng = engine::Engine::instance();
    root_ = std::make_unique<engine::Node>();
    builtFor_ = rect;
    captionOf_.clear();
    const engine::Size size{static_cast<float>(rect.width()), static_cast<float>(rect.height())};
    root_->add(block(kEdgeColour, {0.0f, 0.0f}, size));
    root_->add(block(kCover, {kEdge, kEdge}, {size.width - 2 * kEdge, size.height - 2 * kEdge}));
    auto caption = std::make_unique<engine::TextLabel>(
        "", eng.font(kFontName, kFontSize),
        engine::Size{size.width - 2 * kPadding - kCloseWidth, size.height - 2 * kEdge},
        engine::HAlign::Left, engine::VAlign::Center);
    caption->setColour(kTextColour);
    caption->setAnchor({0.0f, 0.5f});
    caption->setPosition({kPadding, size.height / 2.0f});
    caption_ = root_->add(std::move(caption));
    auto close = std::make_unique<engine::TextLabel>(
        "\u00d7", eng.font(kFontName, kCloseSize), engine::Size{kCloseWidth, size.height},
        engine::HAlign::Center, engine::VAlign::Center);
    close->setColour(kTextColour);
    close->setAnchor({0.5f, 0.5f});
    close->setPosition({size.width - kCloseWidth / 2.0f - kEdge, size.height / 2});
    root_->add(std::move(close));
}

void NoticeBanner::place(const QRect& rect) {
    PlacedPart placed;
    bool found = false;
    if (screenLayout != nullptr) {
        const auto& parts = screenLayout->shownParts();
        for (auto it = parts.rbegin(); it != parts.rend() && !found; ++it) {
            if (it->part == LayoutPart::Menu) {
                placed = *it;
                found = true;
            }
        }
        if (!found) {
            placed = screenLayout->placementOf(LayoutPart::Banner, rect);
        }
    }
    const float designHeight = view()->designSize().height;
    // Engine nodes count y from the bottom.
    const CanvasPoint bottomLeft = placed.toCanvas(
        {static_cast<float>(rect.x()), static_cast<float>(rect.y() + rect.height())});
    root_->setPosition({bottomLeft.x, designHeight - bottomLeft.y});
    root_->setScale(placed.scale, placed.scale);
}

void NoticeBanner::hide() {
    shown_ = false;
    engine::View* shownOn = view();
    if (root_ != nullptr && shownOn != nullptr && shownOn->windowLayer() == root_.get()) {
        shownOn->setWindowLayer(nullptr);
    }
}

void postNotice(const std::string& text) {
    if (currentBanner != nullptr) {
        currentBanner->post(text);
    } else {
        engine::logPrintf(engine::LogPriority::Warn, kLogTag, "%s", text.c_str());
    }
}
