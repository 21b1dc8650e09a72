// Display scaling: single-precision factors and the sizes derived from them by truncation.
#include "game/display/scaler.h"

// Turns a display size into the factors that X and Y apply; the one instance is rewritten in place
// by each rescale.
Scaler* scaler = nullptr;

void Scaler::init() {
    delete scaler;
    scaler = new Scaler();
    scaler->rescale(1024, 768);
}

void Scaler::release() {
    delete scaler;
    scaler = nullptr;
}

void Scaler::rescale(int w, int h) {
    if (w == 0 || h == 0) {
        w = 1024;
        h = 768;
    }
    width = w;
    height = h;
    xScale = static_cast<float>(w * 0.0009765625);
    yScale = static_cast<float>(h / 768.0);
    // X and Y read the factors, so those are set first. At 1280 x 720, X(56) gives 70 and Y(56)
    // gives 52.
    itemWidth = X(56);
    itemHeight = Y(56);
    bonusWidth = X(48);
    bonusHeight = Y(48);
    counterStep = X(100);
    counterHeight = Y(20);
}

QRect Scaler::drect(const QRect& r) const {
    return QRect(X(r.left()), Y(r.top()), X(r.width()), Y(r.height()));
}
