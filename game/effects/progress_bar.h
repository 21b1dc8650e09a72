// A vertical gauge drawn from two stock pictures: the empty gauge (picture 9) and the full gauge
// (picture 8), whose lower part is revealed in proportion to value / max.
#pragma once

#include "game/toolkit/painter.h"
#include "game/toolkit/pixmap.h"

class ProgressBar {
  public:
    explicit ProgressBar(const QRect& rect);

    // A value above the new max lowers the value, or raises max again while growMax is set.
    void setMax(double m);
    // A value above max is clamped to max, or raises max while growMax is set.
    void setValue(double v);
    void setUpSpeed(int s) { upSpeed = s; }
    void setBrush(const QBrush& brush);
    void show() { visible = true; }
    void hide() { visible = false; }
    // Draws the empty gauge and, above a value of 0, the filled part; nothing while hidden.
    void paint(QPainter& painter);

    double max = 100.0;
    double value = 0.0;
    bool growMax = false;
    bool visible = false;
    QRect rect;
    int upSpeed = 0;
    int speed = 0;          // the up speed while the value last rose, else 0
    int previousValue = 0;  // integer part of the value setValue replaced
    QBrush brush;
    QPixmap brushPixmap;
};
