// Particles: the creation formulas and their draws from the one random sequence, ageing,
// recycling in place and removal, the emitter's duration, the shared shapes, the manager's rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/effects/particles.h"
#include "tests/game/display/stock_fixture.h"

namespace {

// Drives emitters one advance at a time and reads their private data back. The formula tests seed
// the generator, advance once, then seed it again and repeat the draws by hand, so the order and
// number of draws count as much as the results. Other tests plant lives and positions in the live
// particle vector to force an expiry at a known advance. The control tests hand over heap
// emitters, which the control deletes, so a pointer may be used only while its emitter is still
// listed.
class ParticleTest : public StockFixture {
  protected:
    // The shapes are static and would carry over into the next test. This body runs before the
    // StockFixture destructor, so they go while the fixture beneath them still stands.
    ~ParticleTest() override { ParticleEmitterPrivate::clearShapes(); }

    static std::vector<Particle>& particlesOf(ParticleEmitter& e) { return e.d->particles; }
};

struct CreateCase {
    int rx, ry;
    double shift;
    int creatorIndex;  // -100: no creator
};

const CreateCase kCreates[] = {
    {30, 20, 0.5, -100}, {30, 20, 1.0, -100},  // no number drawn for the opacity
    {124, 20, 0.3, 3},   {30, 30, 0.3, 7},     // out of range: the random shape stays
    {30, 30, 0.3, -1},   {0, 0, 0.5, -100},    // a radius of 0 emits as 1
};

TEST_F(ParticleTest, NewParticleFollowsTheFormulasInDrawOrder) {
    for (const CreateCase& c : kCreates) {
        SCOPED_TRACE(testing::Message() << "radius " << c.rx << " x " << c.ry << " shift "
                                        << c.shift << " creator " << c.creatorIndex);
        ParticleEmitter e(100, 200);
        e.setEmitRadius(c.rx, c.ry);
        e.setCount(1);
        e.setDuration(80);
        e.setOpacityShift(c.shift);
        // -100 stands for no creator because -1 is itself a tested index, one that matches no
        // shape.
        if (c.creatorIndex != -100) {
            e.setCreator(new UniformParticleCreator(c.creatorIndex));
        }
        srand48(4242);
        e.advance();
        // The next number after the burst. If the emitter drew one number more or less than the
        // replay below, the two sequences would differ here.
        const long after = lrand48();
        ASSERT_EQ(particlesOf(e).size(), 1u);
        const Particle& p = particlesOf(e)[0];

        srand48(4242);
        // A radius of at least 1 keeps the remainder by 2 * rx defined: radius 0 around x 100
        // gives 99 or 100, radius 30 gives 70 to 129.
        const int rx = c.rx > 0 ? c.rx : 1;
        const int ry = c.ry > 0 ? c.ry : 1;
        const int x = 100 - rx + static_cast<int>(lrand48() % (2 * rx));
        const int y = 200 - ry + static_cast<int>(lrand48() % (2 * ry));
        const double vx = ((lrand48() % 1000) - 500) / 500.0;
        const double vy = ((lrand48() % 1000) - 500) / 500.0;
        // At a shift of 1.0 no number is drawn. At 0.5 the remainders 0 to 99 give 1.0 down to
        // 0.505.
        const double opacity = c.shift >= 1.0 ? 1.0 : 1.0 - (lrand48() % 100) * c.shift / 100;
        // Drawn in separate statements because C++ leaves the evaluation order of call arguments
        // unspecified, and red must take the first number.
        const int r = static_cast<int>(lrand48() % 255);
        const int g = static_cast<int>(lrand48() % 255);
        const int b = static_cast<int>(lrand48() % 255);
        // The shape's number is drawn even when a creator then replaces the shape; skipping it
        // would shift the numbers that follow.
        int shape = static_cast<int>(lrand48() % 7);
        if (c.creatorIndex >= 0 && c.creatorIndex <= 6) {
            shape = c.creatorIndex;
        }
        EXPECT_EQ(lrand48(), after) << "numbers drawn";

        EXPECT_EQ(p.x, x);
        EXPECT_EQ(p.y, y);
        EXPECT_EQ(p.vx, vx);
        EXPECT_EQ(p.vy, vy);
        EXPECT_EQ(p.life, 80);
        EXPECT_EQ(p.opacity, opacity);
        EXPECT_EQ(p.opacityStep, -(opacity / 80));
        EXPECT_EQ(p.colour, QColor(qRgb(r, g, b)));
        EXPECT_EQ(p.shape, ParticleEmitterPrivate::shape[shape]);
    }
}

// A creator that draws from the sequence too, as a creator may: it sees the very numbers the
// library would give at that point of the burst.
class DrawingCreator : public ParticleCreator {
  public:
    void createParticle(Particle*, ParticleEmitterPrivate*) override { drawn.push_back(lrand48()); }
    std::vector<long> drawn;
};

TEST_F(ParticleTest, ABurstAndADrawingCreatorContinueTheOneSequence) {
    constexpr int kCount = 40;
    ParticleEmitter e(100, 200);
    e.setEmitRadius(30, 20);
    e.setCount(kCount);
    e.setDuration(80);
    e.setOpacityShift(0.5);
    // The emitter owns the creator, so this pointer is good only while e exists.
    auto* creator = new DrawingCreator;
    e.setCreator(creator);
    srand48(99);
    e.advance();
    const long after = lrand48();
    ASSERT_EQ(particlesOf(e).size(), static_cast<size_t>(kCount));
    ASSERT_EQ(creator->drawn.size(), static_cast<size_t>(kCount));

    srand48(99);
    // Each particle takes ten numbers: two for position, two for speed, one for opacity, three for
    // colour, one for shape and one drawn by the creator, which runs last.
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        const int x = 100 - 30 + static_cast<int>(lrand48() % 60);
        const int y = 200 - 20 + static_cast<int>(lrand48() % 40);
        for (int draw = 0; draw < 6; ++draw) {  // speeds, opacity, colour
            lrand48();
        }
        const int shape = static_cast<int>(lrand48() % 7);
        EXPECT_EQ(particlesOf(e)[i].x, x);
        EXPECT_EQ(particlesOf(e)[i].y, y);
        EXPECT_EQ(particlesOf(e)[i].shape, ParticleEmitterPrivate::shape[shape]);
        EXPECT_EQ(creator->drawn[i], lrand48());
    }
    EXPECT_EQ(lrand48(), after) << "numbers drawn";
}

TEST_F(ParticleTest, RectangleEmitterIsCentredWithHalfSizeRadii) {
    // Odd sizes show the halves cut to whole numbers: 61 / 2 is 30 and 41 / 2 is 20, so the centre
    // is 10 + 30 and 20 + 20.
    ParticleEmitter e(QRect(10, 20, 61, 41));
    EXPECT_EQ(e.d->x, 40);
    EXPECT_EQ(e.d->y, 40);
    EXPECT_EQ(e.d->radiusX, 30);
    EXPECT_EQ(e.d->radiusY, 20);
    EXPECT_EQ(e.d->count, 10);
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.d->duration, 0);
    EXPECT_EQ(e.d->opacityShift, 1.0);
    EXPECT_EQ(e.d->creator, nullptr);
}

TEST_F(ParticleTest, ParticleMovesLifeMinusOneTimesAndFadesToAFractionOfItsOpacity) {
    srand48(5);
    ParticleEmitter e(300, 300);
    e.setEmitRadius(10, 10);
    e.setCount(1);
    e.setOpacityShift(0.5);
    e.setDuration(4);
    e.advance();
    const Particle start = particlesOf(e)[0];
    ASSERT_EQ(start.life, 4);
    // The first advance only created the particle with life 4. Three more move it and bring its
    // life to 1, each taking a quarter of the starting opacity, so a quarter is left when the
    // emitter's own duration runs out.
    for (int i = 0; i < 3; ++i) {
        e.advance();
    }
    const Particle& p = particlesOf(e)[0];
    EXPECT_EQ(p.life, 1);
    EXPECT_DOUBLE_EQ(p.x, start.x + 3 * start.vx);
    EXPECT_DOUBLE_EQ(p.y, start.y + 3 * start.vy);
    EXPECT_NEAR(p.opacity, start.opacity / 4, 1e-12);
    EXPECT_FALSE(e.isAlive());
}

TEST_F(ParticleTest, ExpiredParticleIsRecreatedInPlaceWithTheRemainingDuration) {
    ParticleEmitter e(300, 300);
    e.setEmitRadius(10, 10);
    e.setCount(1);
    e.setDuration(50);
    e.advance();
    // Life 2 survives one more advance and expires on the next. The x of 5000 marks the old
    // particle, since a new one starts between 290 and 309.
    particlesOf(e)[0].life = 2;
    particlesOf(e)[0].x = 5000;
    e.advance();
    EXPECT_EQ(particlesOf(e)[0].life, 1);
    e.advance();
    ASSERT_EQ(particlesOf(e).size(), 1u);
    // Two of the 50 advances are used up when the particle is recreated, so it gets 48 and does
    // not outlast the emitter.
    EXPECT_EQ(particlesOf(e)[0].life, 48);
    EXPECT_LT(particlesOf(e)[0].x, 400);
}

TEST_F(ParticleTest, RunningEmitterReusesItsParticleStorage) {
    ParticleEmitter e(300, 300);
    e.setEmitRadius(30, 30);
    e.setCount(40);
    e.advance();
    // Taken once the first burst has filled the vector. Recycling has to overwrite elements in
    // place, as a reallocation would move the buffer.
    const Particle* storage = particlesOf(e).data();
    for (int i = 0; i < 100; ++i) {
        e.advance();
    }
    EXPECT_EQ(particlesOf(e).size(), 40u);
    EXPECT_EQ(particlesOf(e).data(), storage);
}

TEST_F(ParticleTest, LoweringTheCountRemovesExcessParticlesAsTheyExpire) {
    ParticleEmitter e(300, 300);
    e.setEmitRadius(10, 10);
    e.setCount(5);
    e.setDuration(100);
    e.advance();
    std::vector<Particle>& ps = particlesOf(e);
    // Particles 0, 2 and 4 expire on the next advance. With no speed, the x of 1000 * i serves as
    // a label that shows which particle ended up where.
    const int lives[] = {1, 5, 1, 5, 1};
    for (int i = 0; i < 5; ++i) {
        ps[i].life = lives[i];
        ps[i].x = 1000 * i;
        ps[i].vx = 0;
    }
    // The lower count cuts off no living particle. One that expires is refilled if its index is
    // below 2 and erased otherwise, so the one from index 3 lives on.
    e.setCount(2);
    e.advance();
    // Index 0 is recycled, index 2 removed (index 3 moves down and still ages), index 4 removed.
    ASSERT_EQ(ps.size(), 3u);
    EXPECT_LT(ps[0].x, 400);
    EXPECT_EQ(ps[1].x, 1000);
    EXPECT_EQ(ps[1].life, 4);
    EXPECT_EQ(ps[2].x, 3000);
    EXPECT_EQ(ps[2].life, 4);
    for (Particle& p : ps) {
        p.life = 1;
    }
    e.advance();
    EXPECT_EQ(ps.size(), 2u);
}

struct DurationCase {
    int duration;
    int advances;
    bool alive;
};

// 0 means endless, so a duration of 1 must end on its advance and not slip into that meaning; a
// negative one is dead before the first advance.
const DurationCase kDurations[] = {
    {3, 2, true}, {3, 3, false}, {1, 1, false}, {0, 500, true}, {-1, 0, false},
};

TEST_F(ParticleTest, DurationCountsDownToDeathAndZeroNeverEnds) {
    for (const DurationCase& c : kDurations) {
        ParticleEmitter e(0, 0);
        e.setEmitRadius(5, 5);
        e.setDuration(c.duration);
        for (int i = 0; i < c.advances; ++i) {
            e.advance();
        }
        EXPECT_EQ(e.isAlive(), c.alive) << c.duration << " after " << c.advances;
        e.kill();
        EXPECT_FALSE(e.isAlive());
    }
}

TEST_F(ParticleTest, EndedEmitterIsNotAdvanced) {
    ParticleEmitter e(0, 0);
    e.setEmitRadius(5, 5);
    e.setDuration(2);
    e.advance();
    e.kill();
    const std::vector<Particle> before = particlesOf(e);
    e.advance();
    ASSERT_EQ(particlesOf(e).size(), before.size());
    EXPECT_EQ(particlesOf(e)[0].life, before[0].life);
    EXPECT_EQ(e.d->duration, -1);
}

TEST_F(ParticleTest, ControlDeletesAnEmitterOnTheAdvanceAfterItDied) {
    ParticleControl control;
    auto* shortLived = new ParticleEmitter(10, 10);
    shortLived->setEmitRadius(5, 5);
    shortLived->setDuration(3);
    auto* killed = new ParticleEmitter(20, 20);
    // An inactive emitter is not advanced, yet once dead it must still be removed, or it would
    // stay in the list.
    killed->setActive(false);
    auto* lasting = new ParticleEmitter(30, 30);
    lasting->setEmitRadius(5, 5);
    control.addEmitter(shortLived);
    control.addEmitter(killed);
    control.addEmitter(lasting);
    killed->kill();
    for (int i = 0; i < 3; ++i) {
        control.advance();
    }
    // The inactive killed one went at the first advance; the short one died at the third.
    ASSERT_EQ(control.emitters.size(), 2u);
    EXPECT_EQ(control.emitters[0], shortLived);
    // The advance that uses up the duration leaves the emitter listed, so it can still be read.
    // After the next advance this pointer dangles.
    EXPECT_FALSE(shortLived->isAlive());
    control.advance();
    ASSERT_EQ(control.emitters.size(), 1u);
    EXPECT_EQ(control.emitters[0], lasting);
}

TEST_F(ParticleTest, AddEmitterIgnoresNullAndRepeats) {
    ParticleControl control;
    auto* e = new ParticleEmitter(0, 0);
    control.addEmitter(e);
    // The control deletes the emitters it lists, so a second entry for the same pointer would mean
    // deleting it twice.
    control.addEmitter(e);
    control.addEmitter(nullptr);
    ASSERT_EQ(control.emitters.size(), 1u);
    EXPECT_EQ(control.emitters[0], e);
}

TEST_F(ParticleTest, InactiveEmitterStaysFrozenAndUndrawnUntilActivated) {
    ParticleControl control;
    auto* e = new ParticleEmitter(300, 300);
    e->setEmitRadius(20, 20);
    e->setCount(3);
    e->setDuration(50);
    control.addEmitter(e);
    control.advance();
    const std::vector<Particle> before = e->d->particles;
    e->setActive(false);
    for (int i = 0; i < 3; ++i) {
        control.advance();
    }
    ASSERT_EQ(e->d->particles.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(e->d->particles[i].x, before[i].x);
        EXPECT_EQ(e->d->particles[i].life, before[i].life);
    }
    // Only the advance before the freeze counted, from 50 to 49.
    EXPECT_EQ(e->d->duration, 49);
    QPainter painter;
    control.paint(painter);
    EXPECT_TRUE(quads().empty());
    e->setActive(true);
    control.paint(painter);
    EXPECT_EQ(quads().size(), 3u);
}

TEST_F(ParticleTest, DrawTruncatesPositionsTowardZero) {
    ParticleEmitter e(0, 0);
    Particle a;
    a.x = 10.9;
    // Rounding down would put -5.5 at -6 and the other particle's -3.7 at -4; truncation gives -5
    // and -3.
    a.y = -5.5;
    a.opacity = 0.25;
    a.shape = ParticleEmitterPrivate::shape[0];
    Particle b = a;
    b.x = -3.7;
    b.y = 20.2;
    b.opacity = 0.75;
    b.shape = ParticleEmitterPrivate::shape[1];
    e.d->particles = {a, b};
    QPainter painter;
    e.draw(painter);
    EXPECT_DOUBLE_EQ(painter.opacity(), 0.75);
    const auto first = quadsOf(*a.shape);
    const auto second = quadsOf(*b.shape);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    expectRect(designRectOf(first[0]), 10, -5, 8, 9);
    expectRect(designRectOf(second[0]), -3, 20, 8, 10);
}

TEST_F(ParticleTest, ShapesLoadOnceInBatchModeAndGoWithTheControl) {
    // An empty start makes the count below exact: the first emitter must add one image per shape
    // and the second none.
    ParticleEmitterPrivate::clearShapes();
    const size_t loadsBefore = QPixmap::sm_imageList.size();
    auto* control = new ParticleControl();
    control->addEmitter(new ParticleEmitter(0, 0));
    QPixmap* first[ParticleEmitterPrivate::kShapeCount];
    for (int i = 0; i < ParticleEmitterPrivate::kShapeCount; ++i) {
        first[i] = ParticleEmitterPrivate::shape[i];
        ASSERT_NE(first[i], nullptr);
        ASSERT_TRUE(first[i]->hasImage());
        EXPECT_EQ(first[i]->image()->singleSprite, 0);
        // The generated flare pictures are 9 to 15 high, so the height shows that each slot holds
        // its own file.
        EXPECT_EQ(first[i]->height(), 9 + i) << "flare" << i + 1;
    }
    control->addEmitter(new ParticleEmitter(QRect(0, 0, 10, 10)));
    EXPECT_EQ(QPixmap::sm_imageList.size(), loadsBefore + ParticleEmitterPrivate::kShapeCount);
    for (int i = 0; i < ParticleEmitterPrivate::kShapeCount; ++i) {
        EXPECT_EQ(ParticleEmitterPrivate::shape[i], first[i]);
    }
    delete control;
    for (QPixmap* shape : ParticleEmitterPrivate::shape) {
        EXPECT_EQ(shape, nullptr);
    }
}

struct TrackedCreator : ParticleCreator {
    explicit TrackedCreator(bool* deleted) : deleted(deleted) {}
    ~TrackedCreator() override { *deleted = true; }
    void createParticle(Particle* p, ParticleEmitterPrivate*) override { p->life = 7; }
    bool* deleted;
};

TEST_F(ParticleTest, EmitterOwnsItsCreatorAndRunsItLast) {
    bool firstGone = false;
    bool secondGone = false;
    auto* first = new TrackedCreator(&firstGone);
    {
        ParticleEmitter e(0, 0);
        e.setEmitRadius(5, 5);
        e.setCount(1);
        e.setDuration(30);
        e.setCreator(first);
        // Setting the same creator again must not delete it, or the emitter would be left with a
        // dangling pointer.
        e.setCreator(first);
        EXPECT_FALSE(firstGone);
        e.setCreator(new TrackedCreator(&secondGone));
        EXPECT_TRUE(firstGone);
        e.advance();
        // 7 in place of the duration's 30 shows that the creator runs after the life has been
        // filled in.
        EXPECT_EQ(particlesOf(e)[0].life, 7);
        EXPECT_FALSE(secondGone);
    }
    EXPECT_TRUE(secondGone);
}

}  // namespace
