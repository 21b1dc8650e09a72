/*
 * Sets up a playable field without the game's own start-up, and reads back figures from its inner
 * state. The constructor works in a fixed order: the main layer is published and its scene run
 * before the world is built, and the targets are created last. The engine is borrowed and must
 * outlive the field.
 */
#include "bench/bench_field.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "game/effects/particles.h"
#include "game/host/main_layer.h"
#include "game/media/surface.h"
#include "game/scene/game_scene.h"
#include "game/scene/scene_private.h"
#include "game/targets/target_control.h"

namespace {

constexpr int kForever = 1000000;  // ticks: popups that outlive the run

}  // namespace

BenchField::BenchField(engine::Engine& eng) {
    auto scene = std::make_unique<engine::Scene>();
    layer_ = scene->add(MainLayer::create());
    MainLayer::setInstance(layer_);
    setDesignSize(1024, 768);
    eng.runScene(std::move(scene));
    world_ = std::make_unique<GameWorld>();
    scene_ = world_->scene();
    scene_->initGraphics();
    targetControl->createTargets(GameTargetControl::Basic);
}

BenchField::~BenchField() {
    // The world is destroyed while the main layer is still published, the reverse of the order it
    // was built in.
    world_.reset();
    MainLayer::setInstance(nullptr);
}

void BenchField::addPopups(int count) {
    QPixmap picture;
    IScene::loadPixmap(picture, "item1.png", 56, 56, true);
    // Each turn adds one popup of each kind, so 40 makes 20 pairs.
    for (int i = 0; i < count / 2; ++i) {
        scene_->createPixmapPopup(120 + i * 30, 200 + i * 10, 0, 0, picture, kForever, false);
        scene_->createStaticPopup(QPoint(200 + i * 25, 300 + i * 12),
                                  "+" + std::to_string(10 * (i + 1)), 0, QFont(), QColor(Qt::white),
                                  1.0, 0, kForever, 0, 0, false);
    }
}

size_t BenchField::chainLength() const {
    return scene_->d->chain.size();
}

size_t BenchField::particleCount() const {
    size_t n = 0;
    for (const ParticleEmitter* e : partControl->emitters) {
        n += e->d->particles.size();
    }
    return n;
}

double percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    // Rounds to the nearest rank without interpolating: for 600 samples, p 0.99 gives 593.51, so
    // index 593. At least one sample is needed.
    const size_t index = static_cast<size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[index];
}
