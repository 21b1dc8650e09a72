// Sparkle effects. An emitter keeps up to `count` flare pictures moving out of a rectangular area,
// fading each over its life and recycling it in place when it expires, until the emitter's own
// duration runs out. The one ParticleControl (global `partControl`) owns the emitters, advances
// them once per game cycle and paints them at the end of the playfield repaint.
#pragma once

#include <vector>

#include "game/display/screen_layout.h"
#include "game/media/placement.h"
#include "game/toolkit/painter.h"
#include "game/toolkit/pixmap.h"

struct Particle {
    double x = 0;  // top-left corner of the picture
    double y = 0;
    double vx = 0;  // movement per tick
    double vy = 0;
    int life = 0;  // ticks left
    double opacity = 0;
    double opacityStep = 0;  // added at every tick
    QColor colour;           // not used for drawing
    QPixmap* shape = nullptr;
};

class BorrowedSequence;
class ParticleCreator;

class ParticleEmitterPrivate {
  public:
    static constexpr int kShapeCount = 7;

    ParticleEmitterPrivate();
    ParticleEmitterPrivate(const ParticleEmitterPrivate&) = delete;
    ParticleEmitterPrivate& operator=(const ParticleEmitterPrivate&) = delete;
    ~ParticleEmitterPrivate();

    // The shared flare pictures "images/flare1.png" to "flare7.png", batch mode; loaded by the
    // first emitter constructed, null before.
    static QPixmap* shape[kShapeCount];
    // Loads the shared pictures unless they are loaded already.
    static void loadShapes();
    // Has the shared pictures decoded beside the game, so that the first emitter, which a released
    // chain makes in the middle of a frame, finds them in the picture cache.
    static void loadShapesAhead();
    // Deletes the shared pictures; the next emitter loads them again.
    static void clearShapes();

    int x = 0;  // centre of the emission area
    int y = 0;
    int radiusX = 0;  // half-width and half-height of the emission area
    int radiusY = 0;
    int count = 10;  // particles kept alive
    bool active = true;
    int duration = 0;  // remaining ticks; 0 unlimited, -1 ended
    double opacityShift = 1.0;
    std::vector<Particle> particles;
    ParticleCreator* creator = nullptr;  // owned
};

// A hook that adjusts each new particle after the emitter has made it.
class ParticleCreator {
  public:
    virtual ~ParticleCreator() = default;
    virtual void createParticle(Particle* p, ParticleEmitterPrivate* d) = 0;
};

// Gives every particle the same shared shape.
class UniformParticleCreator : public ParticleCreator {
  public:
    explicit UniformParticleCreator(int index) : index(index) {}
    // Sets the shape for an index of 0 to 6; any other index changes nothing.
    void createParticle(Particle* p, ParticleEmitterPrivate* d) override;

    int index;
};

class ParticleEmitter {
  public:
    ParticleEmitter(int x, int y);
    // Centred on the rectangle, with half its width and height as the emission radii.
    explicit ParticleEmitter(const QRect& r);
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;
    virtual ~ParticleEmitter();

    virtual void draw(QPainter& painter);
    // One tick: ages, recycles or removes the particles, tops them up to count, ages the emitter.
    virtual void advance();
    // Gives p a fresh start inside the emission area (also recycles an expired particle).
    void createParticle(Particle* p);

    void move(int x, int y);
    void setCount(int n);
    // The radii must be positive; a radius below 1 emits as if it were 1.
    void setEmitRadius(int rx, int ry);
    void setOpacityShift(double shift);
    // Remaining ticks; 0 means unlimited.
    void setDuration(int ticks);
    void setActive(bool on);
    bool isActive() const;
    bool isAlive() const;
    void kill();
    // Takes ownership of the creator and deletes the previous one.
    void setCreator(ParticleCreator* creator);
    // The part of the screen the sparkles belong to (the board unless set).
    void setPart(LayoutPart part);
    // Sparkles over something drawn once with a placement of its own (a balloon, gone when they
    // fly): drawn with that placement, not a part's.
    void pinPlacement(const Placement& placement);
    // Selects where the emitter draws: its pinned placement, else its part.
    void usePlacement() const;

    ParticleEmitterPrivate* d;  // owned

  private:
    // As above, drawing from a sequence advance() holds for all its particles.
    void createParticle(Particle* p, BorrowedSequence* draws);

    LayoutPart part_ = LayoutPart::Board;
    bool pinned_ = false;
    Placement pinnedPlacement_;
};

class ParticleControl {
  public:
    ParticleControl() = default;
    ParticleControl(const ParticleControl&) = delete;
    ParticleControl& operator=(const ParticleControl&) = delete;
    // Deletes every emitter, then the shared flare pictures.
    virtual ~ParticleControl();

    // Takes ownership; a null or already added emitter is ignored.
    void addEmitter(ParticleEmitter* emitter);
    // Deletes ended emitters and advances the active ones, in order.
    void advance();
    // Draws every active emitter in order, each where it belongs.
    void paint(QPainter& painter);

    std::vector<ParticleEmitter*> emitters;  // owned
};

extern ParticleControl* partControl;
