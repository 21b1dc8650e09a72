// Text labels: the string, box and alignment of a piece of text, laid out again only when one of
// them changed since the last look.
#include "engine/core/text_label.h"

namespace engine {

TextLabel::TextLabel(std::string text, std::shared_ptr<const Font> font, Size dimensions, HAlign h,
                     VAlign v)
    : text_(std::move(text)), font_(std::move(font)), dimensions_(dimensions), h_(h), v_(v) {
    setAnchor({0.5f, 0.5f});
}

void TextLabel::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        invalidate();
    }
}

void TextLabel::setDimensions(Size d) {
    if (!(d == dimensions_)) {
        dimensions_ = d;
        invalidate();
    }
}

void TextLabel::setHorizontalAlignment(HAlign h) {
    if (h != h_) {
        h_ = h;
        invalidate();
    }
}

void TextLabel::setVerticalAlignment(VAlign v) {
    if (v != v_) {
        v_ = v;
        invalidate();
    }
}

const TextLayout& TextLabel::layout() const {
    if (dirty_) {
        if (font_) {
            layout_ = layoutText(*font_, text_, dimensions_, h_, v_);
        } else {
            layout_ = TextLayout{};
            layout_.box = dimensions_;
        }
        dirty_ = false;
    }
    return layout_;
}

void TextLabel::invalidate() {
    dirty_ = true;
}

}  // namespace engine
