#include "tests/game/support/layer_fixture.h"

#include "game/media/surface.h"

LayerFixture::LayerFixture() {
    auto scene = std::make_unique<engine::Scene>();
    layer = scene->add(MainLayer::create());
    MainLayer::setInstance(layer);
    setDesignSize(1024, 768);
    headless.engine().runScene(std::move(scene));
}

// The engine destroys the scene, whose published layer unpublishes itself and its sprites.
LayerFixture::~LayerFixture() = default;

std::vector<engine::DrawCommand> LayerFixture::visible() const {
    std::vector<engine::DrawCommand> out;
    engine::buildDrawList(*layer, out);
    // The layer's own black fill is not something the game drew.
    if (!out.empty() && out.front().node == layer) {
        out.erase(out.begin());
    }
    return out;
}
