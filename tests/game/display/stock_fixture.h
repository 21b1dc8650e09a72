// A published main layer with the scaler and, on request, the image stock built over generated
// pictures, each with a size of its own so that a loaded surface tells which file it came from.
// Also reads back what the layer shows in design pixels (origin top left). Header-only so that
// the effects tests share it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/draw_list.h"
#include "engine/core/text_label.h"
#include "engine/core/texture.h"
#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/media/surface.h"
#include "game/toolkit/pixmap.h"
#include "tests/game/support/layer_fixture.h"

struct PictureFile {
    const char* name;
    int w;
    int h;
};

// Every picture the stock and the particles load, with its natural size.
inline const std::vector<PictureFile>& stockPictures() {
    static const std::vector<PictureFile> pictures = {
        {"item1.png", 60, 61},          {"item2.png", 60, 62},
        {"item3.png", 60, 63},          {"item4.png", 60, 64},
        {"item5.png", 60, 65},          {"item6.png", 60, 66},
        {"logo.png", 300, 100},         {"bg_menu.png", 512, 384},
        {"con1.png", 30, 31},           {"clock.png", 30, 32},
        {"score.png", 30, 33},          {"button_ok.png", 30, 34},
        {"button_cancel.png", 30, 35},  {"item_jocker.png", 30, 36},
        {"item_faller.png", 30, 37},    {"item-bg.png", 30, 38},
        {"bar.png", 20, 301},           {"bar-bg.png", 20, 302},
        {"bubble.png", 64, 64},         {"star-large.png", 64, 64},
        {"heart.png", 40, 41},          {"sco.png", 40, 42},
        {"balloon.png", 64, 64},        {"panel.png", 600, 400},
        {"counter-bar.png", 41, 200},   {"counter-bar-bg.png", 40, 200},
        {"selection.png", 50, 51},      {"selection2.png", 50, 52},
        {"selection3.png", 50, 53},     {"selection4.png", 50, 54},
        {"selection5.png", 50, 55},     {"flare1.png", 8, 9},
        {"chain-number.png", 28, 29},   {"flare2.png", 8, 10},
        {"flare3.png", 8, 11},          {"flare4.png", 8, 12},
        {"flare5.png", 8, 13},          {"flare6.png", 8, 14},
        {"flare7.png", 8, 15},          {"chain-band.png", 32, 112},
        {"points-digits.png", 220, 32},
    };
    return pictures;
}

inline const PictureFile& picture(const std::string& name) {
    for (const PictureFile& p : stockPictures()) {
        if (name == p.name) {
            return p;
        }
    }
    ADD_FAILURE() << "no such test picture " << name;
    return stockPictures().front();
}

// A rectangle in design pixels, origin top left.
struct DesignRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

inline DesignRect designRectOf(const engine::DrawCommand& cmd) {
    const engine::Rect r = engine::boundsOf(cmd);
    return DesignRect{r.x, static_cast<float>(designHeight) - r.y - r.height, r.width, r.height};
}

inline void expectRect(const DesignRect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
}

inline const engine::Texture* textureOf(const QPixmap& pixmap) {
    return pixmap.image() != nullptr ? pixmap.image()->texture.get() : nullptr;
}

class StockFixture : public LayerFixture {
  protected:
    StockFixture() {
        for (const PictureFile& p : stockPictures()) {
            headless.addPicture(p.name, p.w, p.h);
        }
        Scaler::init();
        hideAllSprites();
    }
    ~StockFixture() override {
        GameStock::release();
        Scaler::release();
    }

    // Builds the stock; with graphics, also every picture besides the items.
    void buildStock(bool graphics) {
        GameStock::init();
        if (graphics) {
            gameStock->initGraphics();
        }
    }

    // Visible sprites, back to front.
    std::vector<engine::DrawCommand> quads() const { return only(engine::DrawCommand::Kind::Quad); }
    // Visible text labels, back to front.
    std::vector<engine::DrawCommand> texts() const { return only(engine::DrawCommand::Kind::Text); }
    // Visible sprites showing the pixmap's texture, back to front.
    std::vector<engine::DrawCommand> quadsOf(const QPixmap& pixmap) const {
        std::vector<engine::DrawCommand> out;
        for (const engine::DrawCommand& cmd : quads()) {
            if (cmd.texture != nullptr && cmd.texture == textureOf(pixmap)) {
                out.push_back(cmd);
            }
        }
        return out;
    }

  private:
    std::vector<engine::DrawCommand> only(engine::DrawCommand::Kind kind) const {
        std::vector<engine::DrawCommand> out;
        for (const engine::DrawCommand& cmd : visible()) {
            if (cmd.kind == kind) {
                out.push_back(cmd);
            }
        }
        return out;
    }
};
