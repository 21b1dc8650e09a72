// The toolkit's colour and drawing-style values: QColor (one 32-bit value with red in the low
// byte), the colour constants and brush styles of namespace Qt, qRgb, QPen, QBrush and QFont.
// Pens, brushes and fonts only feed the primitive calls, which draw nothing, and the painter's
// state; text is always drawn white.
#pragma once

#include <cstdint>

namespace Qt {
enum GlobalColor {
    white = 0,
    black = 1,
    red = 2,
    green = 3,
    blue = 4,
    yellow = 5,
    gray = 6,
    darkGray = 7,
    cyan = 8,
    magenta = 9,
};
enum BrushStyle { NoBrush = 0, SolidPattern = 1 };
}  // namespace Qt

typedef unsigned int QRgb;

// 0xAARRGGBB with alpha 255: the form QColor(unsigned int) takes.
inline QRgb qRgb(int r, int g, int b) {
    return 0xff000000u | (static_cast<unsigned>(r) << 16) | (static_cast<unsigned>(g) << 8) |
           static_cast<unsigned>(b);
}

class QColor {
  public:
    // 0: fully transparent black.
    QColor() = default;
    // Takes 0xAARRGGBB and swaps red and blue into the stored layout.
    QColor(unsigned int argb)
        : value_((argb & 0xff00ff00u) | ((argb >> 16) & 0xffu) | ((argb & 0xffu) << 16)) {}
    // One of the constant colours; a number outside the table gives 0.
    QColor(Qt::GlobalColor colour);

    // The stored value: alpha bits 24-31, blue 16-23, green 8-15, red 0-7.
    uint32_t colorValue() const { return value_; }
    int red() const { return value_ & 0xff; }
    int green() const { return (value_ >> 8) & 0xff; }
    int blue() const { return (value_ >> 16) & 0xff; }
    int alpha() const { return (value_ >> 24) & 0xff; }
    // Replaces the alpha byte with the low 8 bits of alpha.
    void setAlpha(int alpha);

    bool operator==(const QColor& o) const { return value_ == o.value_; }
    bool operator!=(const QColor& o) const { return value_ != o.value_; }

  private:
    uint32_t value_ = 0;
};

class QPen {
  public:
    // White, width 0, style 1.
    QPen() = default;
    // Style 1.
    QPen(const QColor& colour, double width) : colour_(colour), width_(width) {}

    const QColor& color() const { return colour_; }
    double width() const { return width_; }
    // 0: no pen; anything else draws.
    int style() const { return style_; }
    void setStyle(int style) { style_ = style; }

  private:
    QColor colour_{Qt::white};
    double width_ = 0.0;
    int style_ = 1;
};

class QBrush {
  public:
    // Opaque black, style 0.
    QBrush() = default;
    // Opaque black, style 0: the style argument is not used.
    QBrush(Qt::BrushStyle) {}
    // The colour with style 1 (solid).
    QBrush(const QColor& colour) : colour_(colour), style_(Qt::SolidPattern) {}

    const QColor& color() const { return colour_; }
    // 0: no brush, 1: solid.
    int style() const { return style_; }

  private:
    QColor colour_{Qt::black};
    int style_ = Qt::NoBrush;
};

// A font is only a weight: all text is drawn in one font at one size.
class QFont {
  public:
    int weight() const { return weight_; }
    void setWeight(int weight) { weight_ = weight; }

  private:
    int weight_ = 16;
};
