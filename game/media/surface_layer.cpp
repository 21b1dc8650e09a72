// The published surface layer node.
#include "game/media/surface_layer.h"

namespace {

engine::Node* published = nullptr;

}  // namespace

engine::Node* surfaceLayer() {
    return published;
}

void setSurfaceLayer(engine::Node* layer) {
    published = layer;
}
