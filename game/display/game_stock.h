// The image stock: the pictures and fonts that many screens share (item pictures, selection marks,
// bars, buttons, panels, the menu background and the logo), loaded once and handed out by field
// or, for the numbered pictures, through getImage. One instance, reachable through `gameStock`.
#pragma once

#include <vector>

#include "game/toolkit/painter.h"
#include "game/toolkit/pixmap.h"

class GameStock {
  public:
    static constexpr int kFontCount = 6;
    static constexpr int kImageCount = 16;
    static constexpr int kItemCount = 6;

    QFont fonts[kFontCount];
    QPixmap* images[kImageCount] = {};  // owned; null until initGraphics
    QPixmap logo;
    QPixmap menuBackground;
    QPixmap concrete;
    QPixmap popupPixmaps[4];  // never given a picture; nothing draws them
    QPixmap jokerItem;
    QPixmap fallerItem;
    QPixmap itemBackground;
    std::vector<QPixmap> items;  // kinds 0 to 5
    QPixmap clock;
    QPixmap score;
    QPixmap okButton;
    QPixmap cancelButton;
    QPixmap chainNumberDisc;  // under each chain order number, so that it reads on any fruit
    QPixmap chainBand;        // the link between chained fruits: one row per chain colour
    QPixmap pointDigits;      // "+" and "0" to "9" of the points popups, outlined

    // Creates the stock (which loads the six item pictures) and publishes it in `gameStock`.
    static void init();
    // Destroys the stock and clears `gameStock`.
    static void release();

    GameStock();
    GameStock(const GameStock&) = delete;
    GameStock& operator=(const GameStock&) = delete;
    ~GameStock();

    // Loads every picture besides the item pictures; the fill bar comes before its background.
    void initGraphics();
    // Numbered picture 0 to 15; null for any other id or before initGraphics.
    QPixmap* getImage(int id) const;
    // Draws the loading progress: item pictures 0 to count in a row; a count beyond the last
    // item stops at it.
    void drawProgressItem(int count) const;
};

extern GameStock* gameStock;
