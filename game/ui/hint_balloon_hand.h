// The first lesson, taught by doing: a hand that draws a real chain of three across the board
// again and again until the player draws one, with one short line and a Skip under the board.
// The chain comes from the scene (the rules' own chain finder), afresh every frame, so the hand
// follows the board as it changes.
#pragma once

#include <functional>

#include "game/display/screen_layout.h"
#include "game/toolkit/geometry.h"
#include "game/toolkit/painter.h"
#include "game/toolkit/pixmap.h"

// Where the hand is in one frame of its loop, in the board's drawing coordinates.
struct HandPose {
    QPoint tip;             // where the fingertip touches
    double opacity = 0.0;   // fades in over the first cell and out after the last
    bool pressing = false;  // the finger is down: the part of the loop that draws the chain
};

class HandGuide {
  public:
    // Fills the centres of three cells that make a chain, in order; false when the board has none.
    using ChainFinder = std::function<bool(QPoint centres[3])>;
    // True once the player has drawn a chain.
    using Done = std::function<bool()>;

    static constexpr int kLoopFrames = 150;
    static constexpr const char* kHandName = "hand.png";
    static constexpr const char* kButtonName = "skip-button.png";
    static constexpr const char* kLine = "Drag across three of a kind";
    static constexpr const char* kSkip = "Skip";

    void start(ChainFinder finder, Done done);
    void stop();
    bool active() const { return active_; }
    // The player has drawn the chain the guide waits for.
    bool finished() const { return active_ && done_ && done_(); }
    // The hand over the board (Board part), the line and Skip under it (HintLine part).
    // advance: the loop moves on a frame (false under the pause menu, where the hand holds
    // still).
    void paint(QPainter& painter, QPixmap const& hand, QPixmap const& button, bool advance);
    // A press at that point (in the hint line's design pixels) lands on Skip.
    bool onSkip(QPoint const& point) const;

    // The hand's pose in frame `frame` of the loop over three cell centres: it fades in on the
    // first, presses and slides through the second to the third, rests, and fades out.
    static HandPose pose(int frame, QPoint const centres[3]);
    // The words and Skip in the hint line's design pixels, for the line placed so, within the
    // window (canvasWidth) where the line is wider than it: Skip at the right end of what is
    // shown and the words left of it, or, where too little of the line is shown for both side by
    // side (a narrow column beside a sideways board), the words across it and Skip under them.
    struct LineLayout {
        QRect words;
        QRect skip;
    };
    static LineLayout lineLayout(PlacedPart const& line, float canvasWidth);
    // The larger area a press on that button may land in (44 window pixels at the smallest
    // heads-up scale).
    static QRect skipArea(QRect const& button);
    // Skip as the latest paint drew it.
    QRect skip() const { return skip_; }

  private:
    void paintLine(QPainter& painter, QPixmap const& button);
    // The hint line as the screen places it now, and the canvas width it is shown within.
    static PlacedPart hintLinePlacement();
    static float shownCanvasWidth();

    ChainFinder finder_;
    Done done_;
    bool active_ = false;
    int frame_ = 0;
    QRect skip_ = lineLayout(PlacedPart{}, 1024.0f).skip;
};
