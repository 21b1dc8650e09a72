// The playfield the frame benches time: the game world over an engine the bench owns, on
// a published main layer at 1024 x 768, with the five basic targets; drifting and text popups
// that outlive the run, and the figures both benches print. The benches lay the field with
// layFullField.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "game/app/game_world.h"

class GameScene;
class MainLayer;

namespace engine {
class Engine;
}

class BenchField {
  public:
    // Runs a new engine scene with the main layer on eng and builds the world in it.
    explicit BenchField(engine::Engine& eng);
    ~BenchField();

    GameScene& scene() const { return *scene_; }
    // Half drifting pictures, half text popups, count in all.
    void addPopups(int count);
    size_t chainLength() const;
    size_t particleCount() const;

  private:
    MainLayer* layer_ = nullptr;
    std::unique_ptr<GameWorld> world_;
    GameScene* scene_ = nullptr;
};

// The sample at fraction p (0 to 1) of the sorted samples.
double percentile(std::vector<double> samples, double p);
