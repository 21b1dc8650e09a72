// Notices that tell the player what went wrong outside the game itself (progress that cannot be
// saved, a level pack that cannot be read): a banner along the bottom of the title screen, below
// its buttons, one notice at a time, the oldest first. A tap on the banner takes its notice away;
// taps elsewhere go on to the menu, and play hides the banner until the title shows again. Each
// notice is traced ("notice", and "notice-dismissed" when tapped away) and logged when posted. It
// draws with engine nodes on the view's window layer, placed as the title menu is, which makes
// room for it.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "game/toolkit/geometry.h"
#include "game/toolkit/mouse_event.h"

namespace engine {
class Node;
class TextLabel;
}  // namespace engine

class NoticeBanner {
  public:
    NoticeBanner();
    // Takes the banner off the view.
    ~NoticeBanner();
    NoticeBanner(const NoticeBanner&) = delete;
    NoticeBanner& operator=(const NoticeBanner&) = delete;

    // Queues a notice; one that is already waiting is not queued twice.
    void post(const std::string& text);
    // Once a frame: shows the oldest notice while the title screen shows, hides it otherwise.
    void follow(bool titleShowing);
    // Sees every pointer event before the game; true when the event must not reach it: a press on
    // the banner, which takes its notice away, and the rest of that touch.
    bool takes(const QMouseEvent& event);
    bool showing() const { return shown_; }
    // The notice on screen or next to show; "" when there is none.
    std::string front() const { return waiting_.empty() ? "" : waiting_.front(); }
    // Where the banner goes under the title's buttons (design pixels): across the design, or on
    // an upright window narrower and taller, with room for the notice's lines at a size that
    // reads. The title menu makes room for it; the banner is drawn as the menu is.
    static QRect designRect();

    // The banner notices are posted to; null while there is none.
    static NoticeBanner* current();
    static void setCurrent(NoticeBanner* banner);

  private:
    void show();
    void hide();
    // The banner's nodes for a rectangle of this size, each relative to its bottom-left corner.
    void build(const QRect& rect);
    // The banner placed as the latest title menu was (as its own part without one).
    void place(const QRect& rect);

    std::deque<std::string> waiting_;
    std::unique_ptr<engine::Node> root_;
    engine::TextLabel* caption_ = nullptr;
    std::string captionOf_;  // the notice the caption shows, in full
    QRect builtFor_;         // the rectangle the nodes were made for
    bool shown_ = false;
    // The rest of a touch whose press dismissed a notice goes nowhere.
    bool swallowRest_ = false;
};

// Posts to the current banner; only logged when there is none.
void postNotice(const std::string& text);
