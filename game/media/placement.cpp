// The one placement every blit of the surface layer reads.
#include "game/media/placement.h"

namespace {

Placement current;

}  // namespace

void setPlacement(const Placement& placement) {
    current = placement;
}

const Placement& currentPlacement() {
    return current;
}
