// Particle emitters and their manager. Particles are recycled in place when they expire, so a
// running emitter keeps one vector of `count` records and allocates nothing per tick.
#include "game/effects/particles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/media/surface.h"

// Runs timed emitters of drifting, fading pictures. ParticleControl::advance deletes ended
// emitters and ticks the active ones; each tick moves the live particles, restarts expired ones
// through createParticle and fills up to the count, and paint then draws the result. Particles
// only borrow their pictures from the static shape array, which emitter constructors fill and the
// ParticleControl destructor empties, so no emitter may be drawn after that.
ParticleControl* partControl = nullptr;

QPixmap* ParticleEmitterPrivate::shape[ParticleEmitterPrivate::kShapeCount] = {};

ParticleEmitterPrivate::ParticleEmitterPrivate() = default;

ParticleEmitterPrivate::~ParticleEmitterPrivate() {
    delete creator;
}

namespace {

std::string shapeName(int index) {
    return "flare" + std::to_string(index + 1) + ".png";
}

}  // namespace

void ParticleEmitterPrivate::loadShapes() {
    for (int i = 0; i < kShapeCount; ++i) {
        if (shape[i] == nullptr) {
            shape[i] = new QPixmap("images/" + shapeName(i), true);
        }
    }
}

void ParticleEmitterPrivate::loadShapesAhead() {
    std::vector<std::string> names;
    for (int i = 0; i < kShapeCount; ++i) {
        names.push_back(shapeName(i));
    }
    IMG_LoadAhead(names);
}

void ParticleEmitterPrivate::clearShapes() {
    for (QPixmap*& s : shape) {
        delete s;
        s = nullptr;
    }
}

void UniformParticleCreator::createParticle(Particle* p, ParticleEmitterPrivate*) {
    // Runs after the emitter's own random choice, so an index out of range leaves that random
    // shape in place.
    if (index >= 0 && index < ParticleEmitterPrivate::kShapeCount) {
        p->shape = ParticleEmitterPrivate::shape[index];
    }
}

ParticleEmitter::ParticleEmitter(int x, int y) : d(new ParticleEmitterPrivate()) {
    ParticleEmitterPrivate::loadShapes();
    d->x = x;
    d->y = y;
}

ParticleEmitter::ParticleEmitter(const QRect& r) : d(new ParticleEmitterPrivate()) {
    ParticleEmitterPrivate::loadShapes();
    const QPoint centre = r.center();
    d->x = centre.x();
    d->y = centre.y();
    d->radiusX = r.width() / 2;
    d->radiusY = r.height() / 2;
}

ParticleEmitter::~ParticleEmitter() {
    delete d;
}

// The game's lrand48 sequence stepped here, inline: the C library's call costs several times the
// step itself, and a burst draws 80,000 numbers in one cycle. The generator's state is borrowed
// from the library (seed48 hands over the old state and takes the one given) and handed back
// when done, so every other draw of the game continues the very same sequence. The multiplier
// and increment are the ones lrand48 has unless lcong48 changed them, which the game never calls.
class BorrowedSequence {
  public:
    BorrowedSequence() { borrow(); }
    ~BorrowedSequence() { giveBack(); }
    BorrowedSequence(const BorrowedSequence&) = delete;
    BorrowedSequence& operator=(const BorrowedSequence&) = delete;

    // The next number, as lrand48 would give it: never negative, so unsigned remainders are the
    // same, and unsigned ones by a constant take fewer instructions.
    unsigned next() {
        state_ = (state_ * kMultiplier + kIncrement) & kMask;
        return static_cast<unsigned>(state_ >> 17);
    }
    // Lets code that calls the library draw in between (a particle creator may).
    void giveBack() {
        unsigned short words[3] = {static_cast<unsigned short>(state_),
                                   static_cast<unsigned short>(state_ >> 16),
                                   static_cast<unsigned short>(state_ >> 32)};
        seed48(words);
    }
    void borrow() {
        unsigned short placeholder[3] = {};
        const unsigned short* words = seed48(placeholder);
        state_ = static_cast<uint64_t>(words[0]) | static_cast<uint64_t>(words[1]) << 16 |
                 static_cast<uint64_t>(words[2]) << 32;
    }

  private:
    static constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
    static constexpr uint64_t kIncrement = 0xB;
    static constexpr uint64_t kMask = (1ULL << 48) - 1;
    uint64_t state_ = 0;
};

namespace {

// An offset in [-radius, radius) from the centre. A radius below 1 would make the modulo
// undefined, so it emits as a radius of 1.
int randomOffset(BorrowedSequence& draws, int radius) {
    const int r = std::max(radius, 1);
    return -r + static_cast<int>(draws.next() % static_cast<unsigned>(2 * r));
}

double randomSpeed(BorrowedSequence& draws) {
    return (static_cast<int>(draws.next() % 1000) - 500) / 500.0;
}

}  // namespace

void ParticleEmitter::createParticle(Particle* p) {
    BorrowedSequence draws;
    createParticle(p, &draws);
}

void ParticleEmitter::createParticle(Particle* p, BorrowedSequence* draws) {
    // Copied first: the particle's fields are written between draws, and the compiler cannot
    // tell that they do not overlap the emitter's.
    const int x = d->x;
    const int y = d->y;
    const int radiusX = d->radiusX;
    const int radiusY = d->radiusY;
    const int life = d->duration;
    const double opacityShift = d->opacityShift;
    p->x = x + randomOffset(*draws, radiusX);
    p->y = y + randomOffset(*draws, radiusY);
    p->vx = randomSpeed(*draws);
    p->vy = randomSpeed(*draws);
    p->life = life;
    const double opacity = opacityShift >= 1.0
                               ? 1.0
                               : 1.0 - static_cast<int>(draws->next() % 100) * opacityShift / 100;
    p->opacity = opacity;
    // A particle without life is replaced at the next advance, before it could fade.
    p->opacityStep = life > 0 ? -(opacity / life) : 0.0;
    const int red = static_cast<int>(draws->next() % 255);
    const int green = static_cast<int>(draws->next() % 255);
    const int blue = static_cast<int>(draws->next() % 255);
    p->colour = QColor(qRgb(red, green, blue));
    p->shape = ParticleEmitterPrivate::shape[draws->next() % ParticleEmitterPrivate::kShapeCount];
    if (d->creator != nullptr) {
        draws->giveBack();
        d->creator->createParticle(p, d);
        draws->borrow();
    }
}

void ParticleEmitter::advance() {
    if (d->duration < 0) {
        return;
    }
    std::vector<Particle>& particles = d->particles;
    BorrowedSequence draws;
    for (size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        const int life = p.life;
        p.life = life - 1;
        if (life > 1) {
            p.opacity += p.opacityStep;
            p.x += p.vx;
            p.y += p.vy;
        } else if (static_cast<int>(i) < d->count) {
            createParticle(&p, &draws);
        } else {
            particles.erase(particles.begin() + i);
            continue;
        }
        ++i;
    }
    if (d->count > static_cast<int>(particles.capacity())) {
        particles.reserve(d->count);
    }
    while (static_cast<int>(particles.size()) < d->count) {
        particles.emplace_back();
        createParticle(&particles.back(), &draws);
    }
    if (d->duration > 0) {
        --d->duration;
        if (d->duration == 0) {
            d->duration = -1;
        }
    }
}

void ParticleEmitter::draw(QPainter& painter) {
    // Refilled at every call: once grown to the largest emitter, it allocates no more.
    static auto* quads = new std::vector<PixmapQuad>;
    quads->clear();
    for (const Particle& p : d->particles) {
        if (p.shape == nullptr) {
            continue;
        }
        // Filled in place: a record built aside and copied in is read back before its parts
        // are stored, which stalls.
        PixmapQuad& quad = quads->emplace_back();
        quad.pixmap = p.shape;
        quad.x = static_cast<int>(p.x);
        quad.y = static_cast<int>(p.y);
        quad.opacity = p.opacity;
    }
    painter.drawPixmapsAsQuads(*quads);
}

void ParticleEmitter::move(int x, int y) {
    // Particles already in flight keep their course; only new starts use this centre.
    d->x = x;
    d->y = y;
}

void ParticleEmitter::setCount(int n) {
    d->count = n;
}

void ParticleEmitter::setEmitRadius(int rx, int ry) {
    d->radiusX = rx;
    d->radiusY = ry;
}

void ParticleEmitter::setOpacityShift(double shift) {
    d->opacityShift = shift;
}

void ParticleEmitter::setDuration(int ticks) {
    d->duration = ticks;
}

void ParticleEmitter::setActive(bool on) {
    // While inactive under ParticleControl, the emitter is neither painted nor ticked, so its
    // duration stands still.
    d->active = on;
}

bool ParticleEmitter::isActive() const {
    return d->active;
}

bool ParticleEmitter::isAlive() const {
    return d->duration >= 0;
}

void ParticleEmitter::kill() {
    // Only marks the end; the next ParticleControl::advance deletes the emitter, and pointers to
    // it must not be used afterwards.
    d->duration = -1;
}

void ParticleEmitter::setCreator(ParticleCreator* creator) {
    // Without this test, setting the same creator again would delete it and keep the dangling
    // pointer.
    if (creator == d->creator) {
        return;
    }
    delete d->creator;
    d->creator = creator;
}

ParticleControl::~ParticleControl() {
    for (ParticleEmitter* emitter : emitters) {
        delete emitter;
    }
    emitters.clear();
    ParticleEmitterPrivate::clearShapes();
}

void ParticleControl::addEmitter(ParticleEmitter* emitter) {
    // A second entry for one emitter would be deleted twice.
    if (emitter == nullptr ||
        std::find(emitters.begin(), emitters.end(), emitter) != emitters.end()) {
        return;
    }
    emitters.push_back(emitter);
}

void ParticleControl::advance() {
    for (size_t i = 0; i < emitters.size();) {
        ParticleEmitter* emitter = emitters[i];
        // Checked before the tick, so an emitter that ends during its own advance can still be
        // painted once.
        if (!emitter->isAlive()) {
            delete emitter;
            emitters.erase(emitters.begin() + i);
            continue;
        }
        if (emitter->isActive()) {
            emitter->advance();
        }
        ++i;
    }
}

void ParticleEmitter::setPart(LayoutPart part) {
    part_ = part;
}

void ParticleEmitter::pinPlacement(const Placement& placement) {
    pinned_ = true;
    pinnedPlacement_ = placement;
}

void ParticleEmitter::usePlacement() const {
    if (pinned_) {
        setPlacement(pinnedPlacement_);
    } else {
        useLayoutPart(part_);
    }
}

void ParticleControl::paint(QPainter& painter) {
    for (ParticleEmitter* emitter : emitters) {
        if (emitter->isActive()) {
            emitter->usePlacement();
            emitter->draw(painter);
        }
    }
}
