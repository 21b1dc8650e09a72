// The one owner of the game's managers. It builds them in a fixed order and publishes each in its
// global (`scaler`, `gameStock`, `sndEngine`, `gameProfile`, `scene`, `hintControl`,
// `partControl`, `toolset`, `gameBonus`, `targetControl`, `gameBackground`), so that every caller
// reads them as before; destroying the world deletes them in the reverse order and leaves every
// global null. The order is the game's start-up order: timers run in the order they were made and
// every random draw of the set-up comes in sequence, so moving a part changes the game.
#pragma once

#include <memory>

class GameBackground;
class GameBonus;
class GameHintControl;
class GameProfile;
class GameScene;
class GameSound;
class GameTargetControl;
class ParticleControl;
class ScreenLayout;
class ToolSet;

class GameWorld {
  public:
    // The parts, in build order. A test builds only the parts its subject reaches for; a world
    // with the scene is always the whole game, since the scene reaches every manager.
    enum Part : unsigned {
        kScaling = 1u << 0,     // the scaler at 1024 x 768 and the screen layout
        kPictures = 1u << 1,    // the image stock
        kSound = 1u << 2,       // the sound engine
        kProfile = 1u << 3,     // the profile store, loaded from the stored text
        kScene = 1u << 4,       // the game scene with its dialogs, menu and timers
        kHints = 1u << 5,       // the hint manager (over the scene when there is one)
        kParticles = 1u << 6,   // the particle control
        kTools = 1u << 7,       // the tool set
        kBonus = 1u << 8,       // the bonus ledger
        kTargets = 1u << 9,     // the target manager
        kBackground = 1u << 10  // the level backgrounds
    };
    static constexpr unsigned kWholeGame = (1u << 11) - 1;

    // Builds the parts in order; with the scene, the scene's game (profile, bonus items, first
    // background) is set up last.
    explicit GameWorld(unsigned parts = kWholeGame);
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;
    // Deletes the parts in the reverse order of their building and clears their globals.
    ~GameWorld();

    unsigned parts() const { return parts_; }
    // The scene of a whole game; null in a world without it.
    GameScene* scene() const { return scene_.get(); }

  private:
    unsigned parts_;
    std::unique_ptr<ScreenLayout> layout_;
    std::unique_ptr<GameSound> sound_;
    std::unique_ptr<GameProfile> profile_;
    std::unique_ptr<GameScene> scene_;
    std::unique_ptr<GameHintControl> hints_;
    std::unique_ptr<ParticleControl> particles_;
    std::unique_ptr<ToolSet> tools_;
    std::unique_ptr<GameBonus> bonus_;
    std::unique_ptr<GameTargetControl> targets_;
    std::unique_ptr<GameBackground> background_;
};
