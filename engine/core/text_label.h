// A text node: a string in one font and colour, laid out in a box of given dimensions (or in its
// own extent when the dimensions are 0 x 0), anchored at its centre.
#pragma once

#include <memory>
#include <string>

#include "engine/core/font.h"
#include "engine/core/node.h"
#include "engine/core/text_layout.h"

namespace engine {

class TextLabel : public Node {
  public:
    // A null font lays out nothing (the label stays empty).
    TextLabel(std::string text, std::shared_ptr<const Font> font, Size dimensions = {},
              HAlign h = HAlign::Left, VAlign v = VAlign::Top);
    NodeKind kind() const override { return NodeKind::TextLabel; }

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setDimensions(Size d);
    Size dimensions() const { return dimensions_; }
    void setHorizontalAlignment(HAlign h);
    void setVerticalAlignment(VAlign v);
    HAlign horizontalAlignment() const { return h_; }
    VAlign verticalAlignment() const { return v_; }
    void setColour(Rgb c) { colour_ = c; }
    Rgb colour() const { return colour_; }
    const std::shared_ptr<const Font>& font() const { return font_; }

    // The current layout, recomputed only after a change.
    const TextLayout& layout() const;
    // The dimensions when set, else the text's extent (a zero dimension takes the extent's);
    // setContentSize has no effect on a label.
    Size contentSize() const override { return layout().box; }

  private:
    void invalidate();

    std::string text_;
    std::shared_ptr<const Font> font_;
    Size dimensions_;
    HAlign h_;
    VAlign v_;
    Rgb colour_;
    mutable TextLayout layout_;
    mutable bool dirty_ = true;
};

}  // namespace engine
