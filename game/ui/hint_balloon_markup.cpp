// Taking the hint markup apart: a single pass over the text that sorts tags from plain text.
#include "game/ui/hint_balloon_markup.h"

namespace {

// The value of attribute name (quoted with ' or ") inside tag, or empty.
std::string attribute(std::string const& tag, const char* name) {
    // Traced for "class" in "span class='head'": "class=" is found at 5, the opening quote stands
    // at 11, and the text between the quotes is "head".
    const std::string key = std::string(name) + "=";
    const size_t at = tag.find(key);
    // The second test covers a tag that ends right after the equals sign, where no character is
    // left to read as a quote.
    if (at == std::string::npos || at + key.size() >= tag.size()) {
        return "";
    }
    const size_t start = at + key.size();
    const char quote = tag[start];
    if (quote != '\'' && quote != '"') {
        return "";
    }
    // Looks for the same kind of quote that opened the value, so the other kind may occur inside
    // it.
    const size_t end = tag.find(quote, start + 1);
    return end == std::string::npos ? "" : tag.substr(start + 1, end - start - 1);
}

// "img64_base.png" from ":/images/img64_base.png".
std::string baseName(std::string const& source) {
    const size_t cut = source.find_last_of("/:");
    return cut == std::string::npos ? source : source.substr(cut + 1);
}

// Strips only the outer newlines; those between paragraphs stay. For "\n\nab\n" the first kept
// index is 2 and the last 3, so the length is 3 - 2 + 1 = 2.
std::string trimNewlines(std::string const& text) {
    const size_t first = text.find_first_not_of('\n');
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of('\n') - first + 1);
}

}  // namespace

// Characters go wherever out points: to the body at first, to the heading from the head span until
// the closing span tag, then to the body again.
HintBalloonMarkup parseHintMarkup(std::string const& text) {
    HintBalloonMarkup markup;
    std::string* out = &markup.body;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            *out += text[i++];
            continue;
        }
        const size_t close = text.find('>', i);
        if (close == std::string::npos) {
            break;
        }
        const std::string tag = text.substr(i + 1, close - i - 1);
        i = close + 1;
        if (tag == "br" || tag == "br/" || tag == "br /") {
            *out += '\n';
        } else if (tag.rfind("span", 0) == 0 && attribute(tag, "class") == "head") {
            out = &markup.heading;
        } else if (tag == "/span") {
            out = &markup.body;
        } else if (tag.rfind("img", 0) == 0) {
            // An image not aligned right counts as the centred one. Each kind has one slot, so a
            // later image replaces an earlier one, and a missing src leaves the name empty, which
            // HintPainter takes as no picture.
            const std::string name = baseName(attribute(tag, "src"));
            (attribute(tag, "align") == "right" ? markup.rightImage : markup.centreImage) = name;
        }
    }
    markup.body = trimNewlines(markup.body);
    return markup;
}
