// The game's one engine layer: an opaque black colour layer that every sprite and label of the
// surface layer is attached to. It pumps the frame clock into the timer core and turns touches and
// the back key into the game's events; it also stores and reads the profile text.
#pragma once

#include "engine/core/input.h"
#include "engine/core/node.h"

class MainLayer : public engine::ColorLayer {
  public:
    // Creates the engine scene with a new layer, publishes the layer and calls initGame().
    static engine::Scene* createScene();
    // Constructs and initialises a layer (scheduling and listeners) without publishing it.
    static std::unique_ptr<MainLayer> create();
    static MainLayer* getInstance();
    static void setInstance(MainLayer* layer);

    ~MainLayer() override;

    void updateGame(float seconds);
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onKeyReleased(engine::KeyCode code);

    static bool isMenuShowed();
    static void backToMenuView();
    static void quitGame();
    // Stores the profile text under "Mosswick"; 0 for a null text.
    static int saveData(char* text);
    // Copies the stored text (at most 63 characters) into a 64-byte buffer; 0 for a null buffer.
    static int readData(char* buffer);
    static void releaseResource();
    void spriteMoveFinished() {}
    void gameLogic() {}

  private:
    MainLayer();
    bool init();

    int touchListener_ = 0;
    int keyListener_ = 0;
};
