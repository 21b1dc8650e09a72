// What the menu slides over: while it moves, the menu has the scene under it repainted by the one
// who owns the scene. The game scene implements it and hands itself to the menu it makes; the
// menu needs nothing above itself.
#pragma once

class MenuBackdrop {
  public:
    // Repaints the scene; the flag goes to GameScene::update as it is.
    virtual void updateGameScene(bool flag) = 0;

  protected:
    ~MenuBackdrop() = default;
};
