// The scene's private block: owns the time bar, the panel control and the result dialogs, and keeps
// the chain with its linked items.
#include "game/scene/scene_private.h"

#include "game/effects/progress_bar.h"
#include "game/ui/dialogs.h"
#include "game/ui/panels.h"

ScenePrivate::ScenePrivate() : timeBar(std::make_unique<ProgressBar>(QRect(954, 60, 40, 630))) {
    timeBar->show();
    timeBar->setUpSpeed(25);
}

ScenePrivate::~ScenePrivate() = default;

void ScenePrivate::clearChain() {
    chain.clear();
    chainItems.clear();
}
