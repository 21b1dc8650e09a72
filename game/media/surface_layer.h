// The engine node that every sprite, batch and label of the surface layer hangs on. The host's
// main layer publishes itself here (MainLayer::setInstance), so that this layer draws without
// knowing the host; null while no layer is published.
#pragma once

#include "engine/core/node.h"

engine::Node* surfaceLayer();
void setSurfaceLayer(engine::Node* layer);
