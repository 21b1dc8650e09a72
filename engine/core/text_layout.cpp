// Text layout: decodes the string, measures every glyph once, breaks paragraphs into lines
// (greedy word wrap, letter breaks for words wider than the box) and places the inked glyphs.
#include "engine/core/text_layout.h"

#include <algorithm>

#include "engine/core/utf8.h"

namespace engine {

namespace {

// Rounding slack so that a line measured exactly at the box width still fits.
constexpr float kFitTolerance = 1e-3f;

struct Line {
    size_t begin = 0;
    size_t end = 0;      // one past the last code point
    float width = 0.0f;  // pen advance up to the last non-space glyph
};

// The code points with their metrics and the kerning against the code point before each.
struct MeasuredText {
    std::vector<uint32_t> codepoints;
    std::vector<GlyphMetrics> metrics;
    std::vector<float> kernBefore;

    MeasuredText(const Font& font, const std::string& utf8) : codepoints(decodeUtf8(utf8)) {
        metrics.reserve(codepoints.size());
        kernBefore.reserve(codepoints.size());
        for (size_t i = 0; i < codepoints.size(); ++i) {
            metrics.push_back(font.metrics(codepoints[i]));
            kernBefore.push_back(i > 0 ? font.kerning(codepoints[i - 1], codepoints[i]) : 0.0f);
        }
    }
};

// Appends the lines of one paragraph [begin, end). maxWidth <= 0 means no wrapping. Spaces at
// a wrap are dropped; a line always takes at least one code point, so a glyph wider than the box
// still makes progress.
void breakParagraph(const MeasuredText& text, size_t begin, size_t end, float maxWidth,
                    std::vector<Line>& lines) {
    const auto& cps = text.codepoints;
    size_t i = begin;
    while (true) {
        const size_t lineBegin = i;
        float pen = 0.0f;
        float inkEnd = 0.0f;
        size_t wordBreak = end;  // first space after the last whole word, when there is one
        float widthAtBreak = 0.0f;
        size_t j = lineBegin;
        for (; j < end; ++j) {
            const float step = text.metrics[j].advance + (j > lineBegin ? text.kernBefore[j] : 0);
            if (cps[j] == ' ') {
                if (j > lineBegin && cps[j - 1] != ' ') {
                    wordBreak = j;
                    widthAtBreak = inkEnd;
                }
                pen += step;
                continue;
            }
            if (maxWidth > 0 && j > lineBegin && pen + step > maxWidth + kFitTolerance) {
                break;
            }
            pen += step;
            inkEnd = pen;
        }
        if (j == end) {
            lines.push_back({lineBegin, end, inkEnd});
            return;
        }
        if (wordBreak != end) {
            lines.push_back({lineBegin, wordBreak, widthAtBreak});
            i = wordBreak;
            while (i < end && cps[i] == ' ') {
                ++i;
            }
        } else {
            lines.push_back({lineBegin, j, inkEnd});
            i = j;
        }
    }
}

std::vector<Line> breakLines(const MeasuredText& text, float maxWidth) {
    std::vector<Line> lines;
    const auto& cps = text.codepoints;
    if (cps.empty()) {
        return lines;
    }
    size_t begin = 0;
    while (true) {
        const size_t end = std::find(cps.begin() + begin, cps.end(), '\n') - cps.begin();
        breakParagraph(text, begin, end, maxWidth, lines);
        if (end == cps.size()) {
            return lines;
        }
        begin = end + 1;
    }
}

// where: 0 start, 1 centre, 2 end, the order of HAlign and VAlign alike.
float alignOffset(float room, float used, int where) {
    return where == 0 ? 0.0f : where == 1 ? (room - used) / 2 : room - used;
}

}  // namespace

TextLayout layoutText(const Font& font, const std::string& utf8, Size box, HAlign h, VAlign v) {
    const MeasuredText text(font, utf8);
    const std::vector<Line> lines = breakLines(text, box.width);
    const float lineHeight = font.lineHeight();

    TextLayout layout;
    layout.lineWidths.reserve(lines.size());
    for (const Line& line : lines) {
        layout.lineWidths.push_back(line.width);
        layout.extent.width = std::max(layout.extent.width, line.width);
    }
    layout.extent.height = lineHeight * static_cast<float>(lines.size());
    layout.box.width = box.width > 0 ? box.width : layout.extent.width;
    layout.box.height = box.height > 0 ? box.height : layout.extent.height;

    const float top = alignOffset(layout.box.height, layout.extent.height, static_cast<int>(v));
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        const float baseline = top + lineHeight * static_cast<float>(k) + font.ascent();
        float pen = alignOffset(layout.box.width, line.width, static_cast<int>(h));
        for (size_t j = line.begin; j < line.end; ++j) {
            const GlyphMetrics& m = text.metrics[j];
            if (j > line.begin) {
                pen += text.kernBefore[j];
            }
            if (m.width > 0 && m.height > 0) {
                PlacedGlyph g;
                g.codepoint = text.codepoints[j];
                g.x = pen + static_cast<float>(m.left);
                g.y = baseline + static_cast<float>(m.top);
                g.width = m.width;
                g.height = m.height;
                g.line = static_cast<int>(k);
                layout.glyphs.push_back(g);
            }
            pen += m.advance;
        }
    }
    return layout;
}

}  // namespace engine
