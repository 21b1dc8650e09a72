// First-time hints. HintInfo is one hint record (balloon place, size, text, and whether the
// current player has still to be offered it); HintPainter is one balloon on screen; HintControl
// keeps the balloons scheduled and those shown, brings them on screen one at a time, draws and
// dismisses them; GameHintControl holds the game's lessons (the hand that shows a first chain and
// the balloons that come when each thing first matters), finds them by key and keeps the keys of
// those already offered in the lesson store, once per player. One GameHintControl exists, the
// global `hintControl`, made by the game world.
#pragma once

#include <list>
#include <map>
#include <string>
#include <vector>

#include "game/core/qobject.h"
#include "game/display/screen_layout.h"
#include "game/profile/lesson_store.h"
#include "game/toolkit/geometry.h"
#include "game/toolkit/pixmap.h"
#include "game/ui/hint_balloon_hand.h"
#include "game/ui/hint_balloon_markup.h"
#include "game/ui/hint_balloon_pictures.h"

class QPainter;
class QGraphicsScene;
class PlayerInfo;

class HintInfo {
  public:
    HintInfo(QPoint const& pos, QSize const& size, std::string const& text)
        : pos(pos), size(size), text(text) {}

    // The same record with a pointer at target (design pixels), what the balloon explains.
    HintInfo pointingAt(QPoint const& target) const {
        HintInfo pointing = *this;
        pointing.hasPointer = true;
        pointing.pointer = target;
        return pointing;
    }

    QPoint pos;  // design pixels
    QSize size;  // design pixels
    std::string text;
    bool active = true;  // not yet offered to the current player
    bool hasPointer = false;
    QPoint pointer;  // design pixels: where the balloon's tail points
};

class HintPainter {
  public:
    // A balloon of the record's size scaled to the display, on the balloon picture, showing the
    // record's text and the pictures it names.
    HintPainter(HintInfo const& info, HintPictures& pictures);
    virtual ~HintPainter() = default;

    // Fades the balloon in a little further and draws it: background, heading, body, pictures,
    // yellow outline.
    virtual void paint(QPainter& painter);
    // The balloon's drawn rectangle on the display.
    QRect rect() const;
    // The balloon's body (the rectangle without the room left for a tail) on the display.
    QRect body() const;
    // The part of the screen that draws what the balloon points at (the part whose rectangle
    // holds the pointer), the whole screen when it points at none.
    LayoutPart pointedPart() const;
    // Where the tail must end, in the balloon's own design coordinates: the pointer as drawn by
    // its part, carried into the balloon's placement (the latest the balloon was drawn with).
    CanvasPoint tailTarget() const;

    QPixmap pixmap;
    QPoint pos;  // design pixels
    double opacity = 0.0;
    HintBalloonMarkup markup;
    QPixmap rightImage;   // drawn 64 x 64 at the top right of the body
    QPixmap centreImage;  // drawn 64 x 64 centred under the body
    std::string key;      // the hint's name in the trace; empty when not known
    QPixmap tail;         // drawn only when the balloon points at something
    bool hasPointer = false;
    QPoint pointer;     // design pixels
    PlacedPart placed;  // where the latest paint put the balloon

  private:
    void drawContents(QPainter& painter, QRect const& r) const;
    // The tail from the body's edge towards the pointer, turned to face it.
    void drawTail(QRect const& body) const;
};

class HintControl : public QObject {
  public:
    explicit HintControl(QGraphicsScene* scene);
    // Deletes every balloon.
    ~HintControl() override;
    HintControl(const HintControl&) = delete;
    HintControl& operator=(const HintControl&) = delete;

    // Queues a balloon for an active record; an inactive one is ignored.
    virtual void scheduleHint(HintInfo const& info);
    // Brings the first queued balloon on screen when none is shown; 1 while a balloon is on
    // screen (the level clock stands still and the board waits), else 0.
    virtual int execute();
    // Deletes every balloon, queued or shown.
    virtual void init();
    // Paints the shown balloons in order.
    virtual void paint(QPainter& painter);
    // Dismisses every shown balloon; always 1.
    virtual int mouseClick(QPoint point, int button);

    std::list<HintPainter*> queue;  // owned, in order of scheduling
    std::list<HintPainter*> shown;  // owned, drawn by paint
    bool showing = false;
    QGraphicsScene* scene = nullptr;  // stored only
    HintPictures pictures;

  protected:
    static void deleteAll(std::list<HintPainter*>& balloons);
};

class GameHintControl : public HintControl {
  public:
    static constexpr int kToolHintCount = 7;
    // Game cycles (25 ms) from the first chain to the targets' balloon: its sparkles and points
    // settle first.
    static constexpr int kAfterFirstChainCycles = 40;

    explicit GameHintControl(QGraphicsScene* scene);

    using HintControl::scheduleHint;
    // Offers the hint once: queues its balloon while active, marks it offered and stores the
    // lessons seen. The longest-chain balloon waits while the first lesson runs (it would cut
    // into the first chain), and a tool's own balloon follows the one on tools in general.
    void scheduleHint(HintInfo& info);
    // The same for the hint of that key; an unknown key does nothing.
    void scheduleHint(std::string const& key);
    void scheduleHint(const char* key) { scheduleHint(std::string(key)); }
    // The record of that key, or null.
    HintInfo* hint(std::string const& key);
    // The key of that record, or empty when it is not one of the game's.
    std::string keyOf(HintInfo const& info) const;

    // The first lesson, once per player: the hand draws the finder's chain until done says a
    // chain was made; then the targets' balloon follows. Traced as the hint "PlayHint".
    void startGuide(HandGuide::ChainFinder finder, HandGuide::Done done);
    // Ends a finished guide and, once the first chain's points have reached the targets, queues
    // the targets' balloon; then brings the next balloon as the base does. The guide itself
    // neither stops the clock nor blocks the board.
    int execute() override;
    // Stops the guide too.
    void init() override;
    // The balloons, then the guide's hand and line.
    void paint(QPainter& painter) override;
    // A press on the guide's Skip: every lesson is seen for good. Otherwise a sparkle burst over
    // every shown balloon, then the dismissal; always 1.
    int mouseClick(QPoint point, int button) override;
    // Every lesson seen, stored, and nothing more shown.
    void skipAll();

    // Every hint active, then those the lesson store (and the player's list) holds offered.
    void readProfile(PlayerInfo* player);
    // The player's list becomes the keys of every offered hint, ascending, and the lesson store
    // keeps them.
    void writeProfile(PlayerInfo* player);
    // Sets the active flag of every listed key; unknown keys are skipped.
    void activateHints(std::vector<std::string> const& keys, bool active);
    void activateAllHints(bool active);

    HintInfo numberHint;
    HintInfo colorHint;
    HintInfo fallerHint;
    HintInfo levelsHint;
    HintInfo timeHint;
    HintInfo playHint;  // the hand guide's record: it has no balloon
    HintInfo jockerHint;
    HintInfo targetHint;
    HintInfo toolBarHint;
    HintInfo toolsHint;
    HintInfo longestChainHint;
    HintInfo toolHints[kToolHintCount];      // indexed by tool number
    std::map<std::string, HintInfo*> hints;  // by key, ascending
    LessonStore lessons;
    HandGuide guide;
    int targetsLessonIn = 0;  // cycles until the targets' balloon; 0 when none is due
};

// The one hint manager, made by the game world; null outside its life.
extern GameHintControl* hintControl;
