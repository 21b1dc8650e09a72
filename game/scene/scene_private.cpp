// The scene's private block: owns the time bar and keeps the chain with its linked items.
#include "game/scene/scene_private.h"

#include "game/effects/progress_bar.h"

ScenePrivate::ScenePrivate() : timeBar(new ProgressBar(QRect(954, 60, 40, 630))) {
    timeBar->show();
    timeBar->setUpSpeed(25);
}

ScenePrivate::~ScenePrivate() {
    delete timeBar;
}

void ScenePrivate::clearChain() {
    chain.clear();
    chainItems.clear();
}
