// A whole game world built over a headless engine as the game widget builds it, with generated
// pictures of distinct sizes for everything the playfield repaint draws, a hand-laid board, and a
// reader that names what a repaint left on screen, back to front, in design coordinates.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/scene/game_scene.h"
#include "tests/game/support/world_fixture.h"

// One visible sprite or text label: the picture's file name (or "text:" and the string) and its
// rectangle in design pixels (origin top left).
struct Shown {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int sourceY = 0;  // first texel row drawn, sprites only
    int sourceHeight = 0;
};

class PlayfieldFixture : public WorldFixture {
  protected:
    PlayfieldFixture();
    ~PlayfieldFixture() override;

    // Replaces the field by rows x columns field cells, each holding an idle item of kind.
    void layBoard(int rows, int columns, int kind);
    // One playfield repaint as the scene's update makes it.
    void repaint();
    // Everything visible, back to front.
    std::vector<Shown> shown() const;
    // The visible entries of that name, back to front.
    std::vector<Shown> shown(const std::string& name) const;
    // Position of the first visible entry of that name in back-to-front order; -1 when absent.
    int depthOf(const std::string& name) const;

    // Writes a w x h picture and loads it single-sprite; its sprites show under that name.
    QPixmap loadPicture(const std::string& name, int w, int h);

    GameScene* gameScene = nullptr;

  private:
    std::string nameOf(const void* texture) const;

    std::vector<std::pair<QPixmap, std::string>> extraPictures_;
};
