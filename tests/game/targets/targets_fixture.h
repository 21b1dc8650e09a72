// A published main layer with a world of the scaler, a sound engine with sound on and a fresh
// target manager in `targetControl`, a scene base for the popups, and the target pictures written
// as files of natural sizes of their own (so a loaded surface tells which file it came from). The
// "target-filled" and "sound" trace events are collected in order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/draw_list.h"
#include "game/board/iscene.h"
#include "game/sound/game_sound.h"
#include "game/targets/target_control.h"
#include "tests/game/support/world_fixture.h"

struct TargetPicture {
    std::string name;  // file name
    int w;             // natural size
    int h;
};

// Every picture the four kinds load.
const std::vector<TargetPicture>& targetPictures();

class TargetsFixture : public WorldFixture {
  public:
    // "target-filled index=N" and "sound id=N", in order.
    static std::vector<std::string> traced;

  protected:
    // With pictures false, no target picture exists in the assets.
    explicit TargetsFixture(bool pictures = true);
    ~TargetsFixture() override;

    // Appends the targets in order 0, 1, ... and lays them out.
    void adopt(std::initializer_list<GameTarget*> list);
    // Paints (as repaints do) until no target is new or entering; false if that never happens.
    bool settle();
    // One repaint of the targets.
    void paintOnce();
    // Design rectangles (origin top left) of the visible sprites showing the picture, back to
    // front.
    std::vector<QRect> shown(const QPixmap* picture) const;
    // The visible text labels, back to front.
    std::vector<engine::DrawCommand> texts() const;

    IScene board;
    GameSound* sound = nullptr;            // the world's
    GameTargetControl* control = nullptr;  // the world's
    QPainter painter;
};
