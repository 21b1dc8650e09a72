// Text drawing: a pool of engine text labels on the main layer, reused from repaint to repaint the
// way the compositor reuses sprites. A repaint's (k+1)-th string goes to slot k; the pool grows
// when a repaint draws more strings than it has slots. Each slot keeps its string in a fixed
// buffer; longer strings are cut on a character boundary.
#include "game/media/text.h"

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/text_label.h"
#include "game/media/placement.h"
#include "game/media/surface.h"
#include "game/media/surface_layer.h"

namespace {

constexpr size_t kSlotTextSize = 1024;
constexpr int kLabelLayerDepth = 20;
constexpr const char* kFontName = "fonts/arial.ttf";
constexpr float kFontSize = 21.0f;

struct TextSlot {
    engine::TextLabel* label = nullptr;  // owned by the main layer
    char text[kSlotTextSize] = {};
};

std::vector<std::unique_ptr<TextSlot>>& textPool() {
    static std::vector<std::unique_ptr<TextSlot>> pool;
    return pool;
}

// The first slot that is empty or whose label is hidden; a new slot when every label is shown.
TextSlot& freeSlot() {
    auto& pool = textPool();
    for (auto& slot : pool) {
        if (!slot->label || !slot->label->isVisible()) {
            return *slot;
        }
    }
    pool.push_back(std::make_unique<TextSlot>());
    return *pool.back();
}

// Copies text into the slot buffer; a string too long for it is cut before the first UTF-8
// character that would not fit with the terminator.
void copyIntoSlot(TextSlot& slot, const char* text) {
    size_t length = std::strlen(text);
    if (length >= kSlotTextSize) {
        length = kSlotTextSize - 1;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    std::memcpy(slot.text, text, length);
    slot.text[length] = '\0';
}

engine::HAlign horizontalOf(int code) {
    return code == 1   ? engine::HAlign::Left
           : code == 2 ? engine::HAlign::Right
                       : engine::HAlign::Center;
}

engine::VAlign verticalOf(int code) {
    return code == 1   ? engine::VAlign::Top
           : code == 2 ? engine::VAlign::Bottom
                       : engine::VAlign::Center;
}

}  // namespace

void SDL_DrawString(int x, int y, int w, int h, const char* text, int horizontal, int vertical, int,
                    SDL_Color colour) {
    engine::Node* layer = surfaceLayer();
    if (!layer) {
        return;
    }
    TextSlot& slot = freeSlot();
    copyIntoSlot(slot, text ? text : "");
    if (!slot.label) {
        std::shared_ptr<const engine::Font> font;
        if (engine::Engine::exists()) {
            font = engine::Engine::instance().font(kFontName, kFontSize);
        }
        slot.label = layer->add(
            std::make_unique<engine::TextLabel>(slot.text, std::move(font), engine::Size{},
                                                engine::HAlign::Left, engine::VAlign::Top),
            kLabelLayerDepth);
    } else if (slot.label->string() != slot.text) {
        // An unchanged string keeps its layout.
        slot.label->setString(slot.text);
    }
    engine::TextLabel& label = *slot.label;
    label.setDimensions(engine::Size{static_cast<float>(w), static_cast<float>(h)});
    const Placement& placed = currentPlacement();
    if (placed.isIdentity()) {
        label.setPosition(engine::Vec2{x + 0.5f * w, designHeight - y - 0.5f * h});
        label.setScale(1.0f, 1.0f);
    } else {
        label.setPosition(
            engine::Vec2{placed.placeX(x + 0.5f * w), designHeight - placed.placeY(y + 0.5f * h)});
        label.setScale(placed.scale, placed.scale);
    }
    label.setColour(engine::Rgb{colour.r, colour.g, colour.b});
    label.setHorizontalAlignment(horizontalOf(horizontal));
    label.setVerticalAlignment(verticalOf(vertical));
    label.setLocalDepth(currentZorder++);
    label.setVisible(true);
}

void hideAllTextLabels() {
    for (auto& slot : textPool()) {
        if (slot->label) {
            slot->label->setVisible(false);
        }
    }
}

void forgetTextLabels() {
    textPool().clear();
}

int drawStringColor(SDL_Surface*, int, int, const char*, uint32_t, int) {
    return 0;
}

TTF_Font* TTF_OpenFont(const char*, int) {
    return nullptr;
}

SDL_Surface* TTF_RenderText_Blended(TTF_Font*, const char*, SDL_Color) {
    return nullptr;
}

void TTF_CloseFont(TTF_Font*) {}

void TTF_SetFontStyle(TTF_Font*, int) {}
