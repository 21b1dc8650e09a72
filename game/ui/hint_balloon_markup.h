// The small markup of the hint texts, taken apart for drawing: the heading span, the body with its
// line breaks as newlines, and the names of the picture at the right and of the centred picture.
#pragma once

#include <string>

struct HintBalloonMarkup {
    std::string heading;      // the text of the "head" span
    std::string body;         // paragraphs separated by newlines, markup removed
    std::string rightImage;   // base name of the picture aligned right, or empty
    std::string centreImage;  // base name of the centred picture, or empty
};

// Unknown tags are dropped; an unclosed tag ends the text.
HintBalloonMarkup parseHintMarkup(std::string const& text);
