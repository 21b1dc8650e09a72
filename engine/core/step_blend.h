// The rules of a game move in fixed steps (every 25 ms, say) while a display shows frames at its
// own rate (60 or 120 a second). A frame drawn between two steps shows its moving nodes part of
// the way from where the step before last left them to where the last step put them: the picture
// runs one step behind the rules and glides instead of standing still for a frame now and then.
// The step clock tells a renderer which step the tree shows and how far the next one is.
#pragma once

#include <cstdint>

namespace engine {

// What a frame blends: the tree shows step `step`; fraction 0 draws the step before it, 1 the
// step itself. The default (fraction 1) draws the tree as it is, with nothing blended.
struct StepBlend {
    uint64_t step = 0;
    float fraction = 1.0f;
    bool blends() const { return fraction < 1.0f; }
};

class StepClock {
  public:
    // The tree was redrawn for a new step (a repaint began): nodes move from here.
    void markStep() { ++step_; }
    // At time now (seconds on the engine's frame time), the rules are `fraction` of the way
    // through a step of stepSeconds. A fraction of 1 or more, or a step of no length, stops the
    // blend until the next anchor.
    void anchor(float fraction, float stepSeconds, double now);
    // The blend for a frame drawn at time now: the anchored fraction advanced by the time since,
    // held at 1 when the next step is late.
    StepBlend at(double now) const;

  private:
    uint64_t step_ = 0;
    float fraction_ = 1.0f;
    float stepSeconds_ = 0.0f;
    double anchoredAt_ = 0.0;
};

}  // namespace engine
