// Shared helpers of the media tests (see media_fixture.h).
#include "tests/game/media/media_fixture.h"

ScreenRect screenRectOf(const engine::DrawCommand& quad) {
    const engine::Rect r = engine::boundsOf(quad);
    return ScreenRect{r.x, r.y, r.width, r.height};
}

// Design y runs down from the top, engine y up from the bottom: y = 200 with height 8 gives a
// bottom edge of 768 - 200 - 8 = 560.
ScreenRect expectedScreenRect(float x, float y, float w, float h) {
    return ScreenRect{x, 768.0f - y - h, w, h};
}

// The picture has to be added before IMG_Load looks for it by name.
SDL_Surface* MediaFixture::load(const std::string& name, int w, int h, bool batched) {
    headless.addPicture(name, w, h);
    return IMG_Load(name.c_str(), batched, batched ? 5 : 1, 0);
}

std::vector<engine::DrawCommand> MediaFixture::quads() const {
    std::vector<engine::DrawCommand> out;
    for (const engine::DrawCommand& cmd : visible()) {
        if (cmd.kind == engine::DrawCommand::Kind::Quad) {
            out.push_back(cmd);
        }
    }
    return out;
}

// The pointers are borrowed from the draw commands and hold only while the labels themselves
// exist.
std::vector<const engine::TextLabel*> MediaFixture::labels() const {
    std::vector<const engine::TextLabel*> out;
    for (const engine::DrawCommand& cmd : visible()) {
        if (cmd.kind == engine::DrawCommand::Kind::Text) {
            out.push_back(cmd.label);
        }
    }
    return out;
}
