// The game's one engine layer: scene creation, the frame pump, touch and back-key callbacks, the
// three actions behind the Java natives, and the profile text calls (kept in profile/).
#include "game/host/main_layer.h"

#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/host/game_host.h"
#include "game/host/input_bridge.h"
#include "game/media/surface.h"
#include "game/media/surface_layer.h"
#include "game/profile/profile_store.h"

namespace {

// Joins the engine's callbacks to the game through one published layer. createScene publishes the
// layer and then starts the game, while init hooks the frame schedule and the input listeners to
// it with closures that hold its raw pointer. Touches become SDL_Event records on their way to the
// game widget, and a released back key either opens the menu or ends the engine. This pointer does
// not own the layer; the scene does.
MainLayer* layerInstance = nullptr;

constexpr const char* kLogTag = "tag";
constexpr float kUpdateInterval = 0.016f;
constexpr int kListenerPriority = 1;

}  // namespace

MainLayer::MainLayer() : engine::ColorLayer({0, 0, 0, 255}) {}

MainLayer::~MainLayer() {
    // The surface layer's sprites and labels are children of the published layer: they die with it.
    if (layerInstance == this) {
        forgetLayerNodes();
        // A layer that was never published, or has since been replaced, skips this, so its death
        // leaves the current one in place.
        setInstance(nullptr);
    }
    // The scheduled and listening closures capture this, so they must be gone before the layer is;
    // with the engine already gone there is nothing to unhook from.
    if (engine::Engine::exists()) {
        engine::Engine& eng = engine::Engine::instance();
        eng.scheduler().unschedule(this);
        eng.input().removeListener(touchListener_);
        eng.input().removeListener(keyListener_);
    }
}

engine::Scene* MainLayer::createScene() {
    auto scene = std::make_unique<engine::Scene>();
    // Must come before initGame, because the game built there attaches its sprites and labels to
    // the published layer.
    setInstance(scene->add(create()));
    initGame();
    // Ownership passes to the caller as a raw pointer; AppDelegate::launched wraps it in a
    // unique_ptr at once.
    return scene.release();
}

std::unique_ptr<MainLayer> MainLayer::create() {
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<MainLayer> layer(new MainLayer());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

MainLayer* MainLayer::getInstance() {
    return layerInstance;
}

void MainLayer::setInstance(MainLayer* layer) {
    layerInstance = layer;
    // Both pointers change together, so passing null also detaches the surface layer.
    setSurfaceLayer(layer);
}

bool MainLayer::init() {
    setColour({0, 0, 0, 255});
    if (!engine::Engine::exists()) {
        engine::logWrite(engine::LogPriority::Error, kLogTag,
                         "MainLayer: no engine, so no frames and no input");
        // Still a success: create would otherwise drop the layer and return null.
        return true;
    }
    engine::Engine& eng = engine::Engine::instance();
    const engine::View* view = eng.view();
    setContentSize(view != nullptr ? view->designSize() : engine::Size{1024, 768});
    eng.scheduler().schedule(this, kUpdateInterval, [this](float seconds) { updateGame(seconds); });

    engine::TouchListener touch;
    touch.priority = kListenerPriority;
    touch.began = [this](const engine::Touch& t) { return onTouchBegan(t); };
    touch.moved = [this](const engine::Touch& t) { onTouchMoved(t); };
    touch.ended = [this](const engine::Touch& t) { onTouchEnded(t); };
    touchListener_ = eng.input().addTouchListener(std::move(touch));

    engine::KeyListener key;
    key.priority = kListenerPriority;
    key.released = [this](engine::KeyCode code) { onKeyReleased(code); };
    keyListener_ = eng.input().addKeyListener(std::move(key));
    return true;
}

void MainLayer::updateGame(float seconds) {
    updateGameLogic(seconds);
}

bool MainLayer::onTouchBegan(const engine::Touch& touch) {
    SDL_Event event = makeTouchEvent(SDL_MOUSEBUTTONDOWN, touch);
    engine::logPrintf(engine::LogPriority::Debug, kLogTag, "++++++++began  x:%f, y:%f",
                      touch.location.x, touch.location.y);
    handleTouchEvent(event);
    return true;
}

void MainLayer::onTouchMoved(const engine::Touch& touch) {
    SDL_Event event = makeTouchEvent(SDL_MOUSEMOTION, touch);
    engine::logPrintf(engine::LogPriority::Debug, kLogTag, "touch moved  x:%f, y:%f",
                      touch.location.x, touch.location.y);
    handleTouchEvent(event);
}

void MainLayer::onTouchEnded(const engine::Touch& touch) {
    // Building the record also ends the layout's touch, so this must run for an ended touch even
    // when no game widget exists to receive it.
    SDL_Event event = makeTouchEvent(SDL_MOUSEBUTTONUP, touch);
    engine::logPrintf(engine::LogPriority::Debug, kLogTag, "++++++++end  x:%f, y:%f",
                      touch.location.x, touch.location.y);
    handleTouchEvent(event);
}

void MainLayer::onKeyReleased(engine::KeyCode code) {
    if (code != engine::KeyCode::Back) {
        return;
    }
    // handleKeyEvent ignores the back key while the menu shows, so quitting has to be decided here
    // first.
    if (isShowingMenu()) {
        quitGame();
        return;
    }
    backToMenuView();
}

bool MainLayer::isMenuShowed() {
    return isShowingMenu();
}

void MainLayer::backToMenuView() {
    SDL_Event event = makeBackKeyEvent();
    handleKeyEvent(event);
}

void MainLayer::quitGame() {
    if (!engine::Engine::exists()) {
        engine::logWrite(engine::LogPriority::Error, kLogTag, "quitGame: no engine to end");
        return;
    }
    engine::Engine::instance().end();
}

int MainLayer::saveData(char* text) {
    return storeProfileText(text);
}

int MainLayer::readData(char* buffer) {
    return readStoredProfileText(buffer);
}

void MainLayer::releaseResource() {
    exitGame();
}
