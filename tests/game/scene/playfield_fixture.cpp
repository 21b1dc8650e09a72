/*
 * Pictures of known sizes are registered with the headless engine, the whole game world is built
 * on them, and after a repaint the visible draw commands are turned back into names and
 * rectangles. A command carries a texture address and no file name, so nameOf compares that
 * address with the textures held by the stock, the scene and the pictures a test has loaded.
 * shown() builds the list from back to front, and both the filtered overload and depthOf work on
 * that list. A test therefore lays its board and loads its pictures first, then repaints, then
 * reads.
 */
#include "tests/game/scene/playfield_fixture.h"

#include <cmath>
#include <utility>

#include "engine/core/text_label.h"
#include "game/display/game_stock.h"
#include "game/display/scaler.h"
#include "game/effects/particles.h"
#include "game/media/surface.h"
#include "game/profile/game_profile.h"
#include "game/sound/game_sound.h"
#include "game/targets/game_target.h"
#include "game/toolkit/buttons.h"
#include "game/ui/help_widget.h"
#include "game/ui/menu_widget.h"
#include "tests/game/scene/full_field.h"

namespace {

struct Picture {
    const char* name;
    int width;
    int height;
};

// Distinct sizes, so that a misplaced or wrongly chosen picture shows in the rectangles too.
const Picture kPictures[] = {
    {"bg0.png", 64, 48},
    {"bg1.png", 64, 48},
    {"bg2.png", 64, 48},
    {"bg3.png", 64, 48},
    {"item1.png", 56, 56},
    {"item2.png", 56, 56},
    {"item3.png", 56, 56},
    {"item4.png", 56, 56},
    {"item5.png", 56, 56},
    {"item6.png", 56, 56},
    {"item_jocker.png", 56, 56},
    {"item_faller.png", 56, 56},
    {"item-bg.png", 50, 50},
    {"pause.png", 20, 20},
    {"heart.png", 30, 28},
    {"sco.png", 32, 30},
    {"con1.png", 40, 40},
    {"bar-bg.png", 44, 310},
    {"bar.png", 40, 300},
    {"selection.png", 52, 52},
    {"selection2.png", 53, 53},
    {"selection3.png", 54, 54},
    {"selection4.png", 55, 55},
    {"selection5.png", 57, 57},
    {"logo.png", 400, 100},
    {"bg_menu.png", 64, 48},
    {"flare1.png", 16, 16},
    {"target_base_on.png", 60, 60},
    {"target_base_off.png", 60, 60},
    {"panel-help.png", 64, 48},
    {"chain-number.png", 30, 30},
    {"chain-band.png", 32, 112},
    {"points-digits.png", 220, 32},
};

// Stock pictures by number, as the repaint draws them.
const std::pair<int, const char*> kNumbered[] = {
    {0, "bar-bg.png"},      {1, "bar.png"},         {4, "heart.png"},
    {5, "sco.png"},         {11, "selection.png"},  {12, "selection2.png"},
    {13, "selection3.png"}, {14, "selection4.png"}, {15, "selection5.png"},
};

// Yields null both for a missing pixmap and for one without an image, so callers can pass stock
// pointers without checking them first.
const void* textureOf(const QPixmap* pixmap) {
    return pixmap != nullptr && pixmap->image() != nullptr ? pixmap->image()->texture.get()
                                                           : nullptr;
}

}  // namespace

PlayfieldFixture::PlayfieldFixture() {
    // The pictures come before buildWorld so that whatever the world loads while it is being built
    // finds them.
    for (const Picture& p : kPictures) {
        headless.addPicture(p.name, p.width, p.height);
    }
    buildWorld(GameWorld::kWholeGame);
    gameScene = world->scene();
}

PlayfieldFixture::~PlayfieldFixture() = default;

void PlayfieldFixture::layBoard(int rows, int columns, int kind) {
    layFullField(*gameScene, rows, columns, [kind](int, int) { return kind; });
}

QPixmap PlayfieldFixture::loadPicture(const std::string& name, int w, int h) {
    // The picture is registered under its bare name but loaded through the "images/" path. The
    // stored pair keeps a copy of the pixmap, which lets nameOf recognise its texture at a later
    // repaint.
    headless.addPicture(name, w, h);
    QPixmap pixmap("images/" + name);
    extraPictures_.emplace_back(pixmap, name);
    return pixmap;
}

void PlayfieldFixture::repaint() {
    gameScene->update(false);
}

// The first match wins, so the order of the groups matters if two pictures share a texture.
std::string PlayfieldFixture::nameOf(const void* texture) const {
    for (const auto& numbered : kNumbered) {
        if (texture == textureOf(gameStock->getImage(numbered.first))) {
            return numbered.second;
        }
    }
    // Built anew on each call, so the pointers follow what the scene and the stock hold at that
    // moment. The scene's background answers to "background", whichever picture file it came from.
    const std::pair<const QPixmap*, const char*> named[] = {
        {&gameScene->background, "background"},
        {&gameStock->concrete, "con1.png"},
        {&gameStock->itemBackground, "item-bg.png"},
        {&gameStock->logo, "logo.png"},
        {&gameStock->menuBackground, "bg_menu.png"},
        {gameScene->pauseButton->picture, "pause.png"},
        {&gameScene->menu->helpWidget->panelImage, "panel-help.png"},
        {&gameStock->chainNumberDisc, "chain-number.png"},
        {&gameStock->chainBand, "chain-band.png"},
        {&gameStock->pointDigits, "points-digits.png"},
    };
    for (const auto& entry : named) {
        if (texture == textureOf(entry.first)) {
            return entry.second;
        }
    }
    for (const auto& extra : extraPictures_) {
        if (texture == textureOf(&extra.first)) {
            return extra.second;
        }
    }
    // Both target pictures get one name, so a test can find a target but cannot tell its two
    // states apart by name.
    if (texture == textureOf(GameBasicTarget::pixOff) ||
        texture == textureOf(GameBasicTarget::pixOn)) {
        return "target";
    }
    if (texture == textureOf(ParticleEmitterPrivate::shape[0])) {
        return "flare1.png";
    }
    // Kinds count from 0 and the files from 1: an item of kind 2 is reported as item3.png.
    for (size_t k = 0; k < gameStock->items.size(); ++k) {
        if (texture == textureOf(&gameStock->items[k])) {
            return "item" + std::to_string(k + 1) + ".png";
        }
    }
    // An unknown texture still gets an entry, so it keeps its place in the depth order.
    return "other";
}

std::vector<Shown> PlayfieldFixture::shown() const {
    std::vector<Shown> out;
    for (const engine::DrawCommand& cmd : visible()) {
        const engine::Rect r = engine::boundsOf(cmd);
        Shown s;
        if (cmd.kind == engine::DrawCommand::Kind::Text) {
            s.name = "text:" + cmd.label->string();
        } else if (cmd.kind == engine::DrawCommand::Kind::Quad) {
            s.name = nameOf(cmd.texture);
            s.sourceY = static_cast<int>(std::lround(cmd.source.y));
            s.sourceHeight = static_cast<int>(std::lround(cmd.source.height));
        } else {
            // Commands that are neither text nor quads are dropped and take up no position in the
            // depth order.
            continue;
        }
        s.x = static_cast<int>(std::lround(r.x));
        // Engine y grows upwards from the bottom of a 768 high screen, design y downwards from the
        // top. A 56 high sprite with engine y 662 gets 768 - 662 - 56 = 50.
        s.y = static_cast<int>(std::lround(768.0f - r.y - r.height));
        s.width = static_cast<int>(std::lround(r.width));
        s.height = static_cast<int>(std::lround(r.height));
        out.push_back(s);
    }
    return out;
}

std::vector<Shown> PlayfieldFixture::shown(const std::string& name) const {
    std::vector<Shown> out;
    for (const Shown& s : shown()) {
        if (s.name == name) {
            out.push_back(s);
        }
    }
    return out;
}

// The index counts all visible entries, so two depths can be compared only when no repaint
// happened between the calls.
int PlayfieldFixture::depthOf(const std::string& name) const {
    const std::vector<Shown> all = shown();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
