// The game world: the managers built in the game's start-up order and deleted in the reverse one.
#include "game/app/game_world.h"

#include "game/display/game_background.h"
#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/display/screen_layout.h"
#include "game/effects/particles.h"
#include "game/profile/game_profile.h"
#include "game/scene/game_scene.h"
#include "game/sound/game_sound.h"
#include "game/targets/target_control.h"
#include "game/tools/game_bonus.h"
#include "game/tools/tool_set.h"
#include "game/ui/hint_control.h"

namespace {

// Owns a new part and publishes it in its global.
template <class Part>
void publish(std::unique_ptr<Part>& owner, Part*& global, Part* made) {
    owner.reset(made);
    // The part's constructor has already run by now, so during it the global still held its former
    // value.
    global = made;
}

// Deletes a part and clears its global.
template <class Part>
void retract(std::unique_ptr<Part>& owner, Part*& global) {
    // The global still points at the part while its destructor runs. For a part that was not built
    // the reset does nothing and the global is just set to null.
    owner.reset();
    global = nullptr;
}

}  // namespace

// Asking for the scene widens the mask: kScene | kSound is 20 but is stored as 2047, while kSound
// alone stays 4. The destructor reads the stored mask again.
GameWorld::GameWorld(unsigned parts) : parts_(parts & kScene ? kWholeGame : parts) {
    if (parts_ & kScaling) {
        Scaler::init();
        publish(layout_, screenLayout, new ScreenLayout());
    }
    if (parts_ & kPictures) {
        GameStock::init();
    }
    if (parts_ & kSound) {
        publish(sound_, sndEngine, new GameSound());
    }
    if (parts_ & kProfile) {
        publish(profile_, gameProfile, new GameProfile());
        // Loading is a step of its own after publishing, so gameProfile is already set while it
        // runs.
        gameProfile->loadProfile();
    }
    if (parts_ & kScene) {
        // The scene publishes itself in `scene` as it is made.
        scene_ = std::make_unique<GameScene>(nullptr);
    }
    if (parts_ & kHints) {
        // Passes a plain pointer, null in a world without the scene; the destructor deletes the
        // hints before the scene.
        publish(hints_, hintControl, new GameHintControl(scene_.get()));
    }
    if (parts_ & kParticles) {
        publish(particles_, partControl, new ParticleControl());
    }
    if (parts_ & kTools) {
        publish(tools_, toolset, new ToolSet());
    }
    if (parts_ & kBonus) {
        publish(bonus_, gameBonus, new GameBonus());
    }
    if (parts_ & kTargets) {
        publish(targets_, targetControl, new GameTargetControl());
    }
    if (parts_ & kBackground) {
        publish(background_, gameBackground, new GameBackground());
    }
    // Waits until the end because the scene is made before the hints, tools, bonus, targets and
    // background that its set-up can reach.
    if (scene_ != nullptr) {
        scene_->initGame();
        scene_->loadRandomBackground();
    }
}

// Spelled out rather than left to the members' own destruction, which would delete in the same
// order but leave the globals dangling.
GameWorld::~GameWorld() {
    retract(background_, gameBackground);
    retract(targets_, targetControl);
    retract(bonus_, gameBonus);
    retract(tools_, toolset);
    retract(particles_, partControl);
    retract(hints_, hintControl);
    // Not retracted like the others, since the scene looks after its own global. The profile and
    // the sound outlive it.
    scene_.reset();
    retract(profile_, gameProfile);
    retract(sound_, sndEngine);
    // The stock and the scaler have no owner member to test for null, so the mask decides whether
    // they are released.
    if (parts_ & kPictures) {
        GameStock::release();
    }
    if (parts_ & kScaling) {
        retract(layout_, screenLayout);
        Scaler::release();
    }
}
