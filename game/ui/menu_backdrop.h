// What the menu slides over: while it moves, the menu has the scene under it repainted by the one
// who owns the scene. The game widget implements it and is the current backdrop for as long as it
// is the one widget; the menu needs nothing above itself.
#pragma once

class MenuBackdrop {
  public:
    // Repaints the scene; the flag goes to GameScene::update as it is.
    virtual void updateGameScene(bool flag) = 0;

    // The backdrop the menu paints over; null while there is none.
    static MenuBackdrop* current();
    static void setCurrent(MenuBackdrop* backdrop);

  protected:
    ~MenuBackdrop() = default;
};
