// The image stock: the item pictures load with the stock, everything else in initGraphics; the
// numbered pictures are owned and deleted with the stock.
#include "game/display/game_stock.h"

#include <algorithm>
#include <cstdio>

#include "game/display/game_background.h"
#include "game/display/picture_loading.h"
#include "game/display/scaler.h"

GameStock* gameStock = nullptr;

namespace {

struct NumberedPicture {
    int id;
    const char* path;
    bool batched;
};

// The chain number disc's side in design pixels, about half a cell.
constexpr int kChainNumberDisc = 30;

// In load order: the fill bar comes before its background. The gauge pictures 8 and 9 are drawn by
// both the time gauge and the score bar in every frame, so they are batched like the selection
// marks.
const NumberedPicture kNumberedPictures[GameStock::kImageCount] = {
    {1, "images/bar.png", false},        {0, "images/bar-bg.png", false},
    {2, "images/bubble.png", false},     {3, "images/star-large.png", false},
    {4, "images/heart.png", false},      {5, "images/sco.png", false},
    {6, "images/balloon.png", false},    {7, "images/panel.png", false},
    {8, "images/counter-bar.png", true}, {9, "images/counter-bar-bg.png", true},
    {10, "images/item-bg.png", false},   {11, "images/selection.png", true},
    {12, "images/selection2.png", true}, {13, "images/selection3.png", true},
    {14, "images/selection4.png", true}, {15, "images/selection5.png", true},
};

}  // namespace

void GameStock::init() {
    delete gameStock;
    gameStock = new GameStock();
}

void GameStock::release() {
    delete gameStock;
    gameStock = nullptr;
}

GameStock::GameStock() {
    for (int n = 1; n <= kItemCount; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "item%d.png", n);
        QPixmap pixmap;
        loadScaledPixmap(pixmap, name, scaler->itemWidth, scaler->itemWidth, true);
        items.push_back(pixmap);
        if (n == 1) {
            drawProgressItem(0);
        }
    }
}

GameStock::~GameStock() {
    for (QPixmap*& image : images) {
        delete image;
        image = nullptr;
    }
}

void GameStock::initGraphics() {
    // Decoded beside the title screen: a background is the largest picture a level start needs.
    GameBackground::loadLevelBackgroundsAhead();
    fonts[4].setWeight(40);

    logo = QPixmap("images/logo.png", false);
    menuBackground = QPixmap("images/bg_menu.png", false);
    menuBackground.scaled(scaler->width, scaler->height);

    const int item = scaler->itemWidth;
    loadScaledPixmap(concrete, "con1.png", 65, 65, false);
    loadScaledPixmap(clock, "clock.png", 58, 58, false);
    loadScaledPixmap(score, "score.png", 62, 62, false);
    loadScaledPixmap(okButton, "button_ok.png", item, scaler->itemHeight, false);
    loadScaledPixmap(cancelButton, "button_cancel.png", item, scaler->itemHeight, false);
    loadScaledPixmap(jokerItem, "item_jocker.png", item, item, true);
    loadScaledPixmap(fallerItem, "item_faller.png", item, item, true);
    loadScaledPixmap(itemBackground, "item-bg.png", item, item, true);

    for (const NumberedPicture& picture : kNumberedPictures) {
        // A second set-up (after a change of display mode) replaces the earlier pictures.
        delete images[picture.id];
        images[picture.id] = new QPixmap(picture.path, picture.batched);
    }
    loadScaledPixmap(chainNumberDisc, "chain-number.png", scaler->X(kChainNumberDisc),
                     scaler->Y(kChainNumberDisc), true);
    // Kept at its own size: the band's links stretch and turn its rows as they need.
    chainBand = QPixmap("images/chain-band.png", true);
    loadScaledPixmap(pointDigits, "points-digits.png", scaler->X(220), scaler->Y(32), true);
}

QPixmap* GameStock::getImage(int id) const {
    if (id < 0 || id >= kImageCount) {
        return nullptr;
    }
    return images[id];
}

void GameStock::drawProgressItem(int count) const {
    const int last = std::min(count, static_cast<int>(items.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        QPainter painter;
        painter.drawPixmap(scaler->X(234) + i * scaler->X(100), scaler->Y(320), items[i]);
    }
}
