// Shared helpers of the media tests: a layer fixture that loads generated pictures into surfaces,
// and readers for what the main layer shows (sprite quads as screen rectangles, text labels).
#pragma once

#include <string>
#include <vector>

#include "engine/core/draw_list.h"
#include "engine/core/text_label.h"
#include "game/media/surface.h"
#include "tests/game/support/layer_fixture.h"

// Axis-aligned extent of a quad in engine space (origin bottom left).
struct ScreenRect {
    float left = 0, bottom = 0, width = 0, height = 0;
};
ScreenRect screenRectOf(const engine::DrawCommand& quad);

// Where a blit of design rectangle (x, y, w, h) must land in engine space.
ScreenRect expectedScreenRect(float x, float y, float w, float h);

class MediaFixture : public LayerFixture {
  protected:
    // Writes a w x h picture and loads it with IMG_Load.
    SDL_Surface* load(const std::string& name, int w, int h, bool batched);
    std::vector<engine::DrawCommand> quads() const;
    std::vector<const engine::TextLabel*> labels() const;
};
