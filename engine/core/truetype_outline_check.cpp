// The glyph outline walk behind firstUnsafeGlyph, mirroring the rasterizer's glyph decoding.
#include "engine/core/truetype_outline_check.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::truetype {

namespace {

// Composite coordinates are stored as 16-bit values; with a margin for float rounding.
constexpr double kMaxCoordinate = 32000.0;

// Walks glyph outlines within bounds. The top-level scan and compositeOutline() both go through
// outline(), which caches successful results, so a component shared by many composites is walked
// once while its vertices still count at every use. One walk serves one font.
class OutlineWalk {
  public:
    OutlineWalk(Span loca, Span glyf, bool longOffsets, uint32_t glyphCount)
        : loca_(loca),
          glyf_(glyf),
          longOffsets_(longOffsets),
          glyphCount_(glyphCount),
          outlines_(glyphCount),
          inProgress_(glyphCount, false) {}

    std::optional<uint32_t> firstUnsafe() {
        // The glyph returned may be a composite whose component is at fault: if glyph 5 uses a
        // broken glyph 9, the answer is 5.
        for (uint32_t glyph = 0; glyph < glyphCount_; ++glyph) {
            if (!outline(glyph, 0)) {
                return glyph;
            }
        }
        return std::nullopt;
    }

  private:
    struct Outline {
        uint64_t vertices = 0;  // what the rasterizer allocates, components included
        double extent = 0;      // the largest coordinate, in absolute value
        int height = 0;         // levels of components below, each a recursion of the rasterizer
    };

    // The glyph's data inside glyf (empty for an empty glyph), or nothing when out of bounds.
    std::optional<Span> glyphData(uint32_t glyph) const {
        // Short offsets are stored halved, so an entry of 150 means byte 300. The end is the next
        // glyph's start, which is why loca needs one entry more than there are glyphs.
        const uint64_t start = longOffsets_ ? loca_.u32(4 * uint64_t{glyph})
                                            : 2 * uint64_t{loca_.u16(2 * uint64_t{glyph})};
        const uint64_t end = longOffsets_ ? loca_.u32(4 * uint64_t{glyph} + 4)
                                          : 2 * uint64_t{loca_.u16(2 * uint64_t{glyph} + 2)};
        if (start == end) {
            return Span{};
        }
        // Order is tested before the subtraction, which would wrap in unsigned arithmetic. Ten
        // bytes hold the contour count and bounding box that precede the outline data.
        if (start > end || end > glyf_.size || end - start < 10) {
            return std::nullopt;
        }
        return Span{glyf_.data + start, end - start};
    }

    std::optional<Outline> outline(uint32_t glyph, int depth) {
        // An empty slot means not walked yet or failed; failures are not remembered, but
        // firstUnsafe() stops at the first one anyway.
        if (outlines_[glyph]) {
            return outlines_[glyph];
        }
        if (inProgress_[glyph] || depth > kMaxComponentDepth) {
            return std::nullopt;  // a cycle, or nesting deeper than any real font
        }
        const std::optional<Span> data = glyphData(glyph);
        if (!data) {
            return std::nullopt;
        }
        std::optional<Outline> result;
        // The size test must come first: an empty glyph's span has no bytes to read a contour
        // count from.
        if (data->size == 0 || data->s16(0) == 0) {
            result = Outline{};
        } else if (data->s16(0) > 0) {
            result = simpleOutline(*data);
        } else {
            // Only composites recurse, so only they are marked. Meeting a marked glyph again means
            // it contains itself.
            inProgress_[glyph] = true;
            result = compositeOutline(*data, depth);
            inProgress_[glyph] = false;
        }
        // A cached component skips the depth test above, so nesting is measured again from below:
        // a composite over a cached part of height 8 gets height 9 and fails.
        if (result && (result->vertices > static_cast<uint64_t>(kMaxGlyphVertices) ||
                       result->height > kMaxComponentDepth)) {
            result.reset();
        }
        outlines_[glyph] = result;
        return result;
    }

    // Walks flags and coordinates exactly as the rasterizer does.
    static std::optional<Outline> simpleOutline(const Span data) {
        const uint64_t contours = static_cast<uint64_t>(data.s16(0));
        if (!data.has(10, 2 * contours + 2)) {
            return std::nullopt;
        }
        const uint64_t points = 1 + uint64_t{data.u16(10 + 2 * contours - 2)};
        // Flags follow the end points, the instruction length and the instructions: with 2
        // contours and 20 instruction bytes they start at 10 + 4 + 2 + 20 = 36.
        uint64_t at = 10 + 2 * contours + 2 + data.u16(10 + 2 * contours);
        std::vector<uint8_t> flags(points);
        uint8_t flag = 0;
        uint32_t repeat = 0;
        for (uint64_t i = 0; i < points; ++i) {
            if (repeat == 0) {
                if (!data.has(at, 1)) {
                    return std::nullopt;
                }
                flag = data.data[at++];
                // A repeat count of 3 makes the flag cover four points; repeats beyond the last
                // point are dropped.
                if (flag & 8) {
                    if (!data.has(at, 1)) {
                        return std::nullopt;
                    }
                    repeat = data.data[at++];
                }
            } else {
                --repeat;
            }
            flags[i] = flag;
        }
        Outline result;
        // The x deltas are all stored before the y deltas, so the read position runs on across
        // both passes. Bits 2 and 16 serve x, 4 and 32 serve y: for a one-byte delta the second
        // bit gives the sign, otherwise it means the coordinate is unchanged and takes no bytes.
        for (const uint8_t shortBit : {2, 4}) {
            const uint8_t sameBit = static_cast<uint8_t>(shortBit << 3);
            int32_t value = 0;
            for (uint64_t i = 0; i < points; ++i) {
                if (flags[i] & shortBit) {
                    if (!data.has(at, 1)) {
                        return std::nullopt;
                    }
                    const int32_t delta = data.data[at++];
                    value += (flags[i] & sameBit) ? delta : -delta;
                } else if (!(flags[i] & sameBit)) {
                    if (!data.has(at, 2)) {
                        return std::nullopt;
                    }
                    value += data.s16(at);
                    at += 2;
                }
                // The sum is cut to 16 bits before measuring, so 40000 counts as -25536. With at
                // most 65536 points the running 32-bit sum cannot overflow.
                result.extent = std::max(
                    result.extent, std::fabs(static_cast<double>(static_cast<int16_t>(value))));
            }
        }
        // A contour that starts on its glyph's last point, off the curve, makes the rasterizer
        // look at the point after it.
        uint64_t nextStart = 0;
        uint64_t contour = 0;
        // With end points 3 and 7 the contours start at 0 and 4. After the last contour nextStart
        // equals points, so no entry beyond the end point array is read.
        for (uint64_t i = 0; i < points; ++i) {
            if (i != nextStart) {
                continue;
            }
            if (!(flags[i] & 1)) {
                if (i + 1 >= points) {
                    return std::nullopt;
                }
                if (flags[i + 1] & 1) {
                    ++i;
                }
            }
            nextStart = 1 + uint64_t{data.u16(10 + 2 * contour)};
            ++contour;
        }
        result.vertices = points + 2 * contours;
        return result;
    }

    std::optional<Outline> compositeOutline(const Span data, int depth) {
        Outline result;
        uint64_t at = 10;
        // Each pass consumes at least six bytes, so the has() tests end the loop even if the
        // continuation bit never clears.
        for (bool more = true; more;) {
            if (!data.has(at, 4)) {
                return std::nullopt;
            }
            const uint32_t flags = data.u16(at);
            const uint32_t component = data.u16(at + 2);
            at += 4;
            if (!(flags & 2)) {
                return std::nullopt;  // anchor points: the rasterizer asserts on them
            }
            double offsetX = 0;
            double offsetY = 0;
            if (flags & 1) {
                if (!data.has(at, 4)) {
                    return std::nullopt;
                }
                offsetX = data.s16(at);
                offsetY = data.s16(at + 2);
                at += 4;
            } else {
                if (!data.has(at, 2)) {
                    return std::nullopt;
                }
                offsetX = static_cast<int8_t>(data.data[at]);
                offsetY = static_cast<int8_t>(data.data[at + 1]);
                at += 2;
            }
            // Without a scale the matrix is the identity; stored terms have 14 fraction bits, so
            // 24576 means 1.5.
            double m[4] = {1, 0, 0, 1};
            const uint64_t terms = (flags & 8) ? 1 : (flags & 64) ? 2 : (flags & 128) ? 4 : 0;
            if (!data.has(at, 2 * terms)) {
                return std::nullopt;
            }
            if (terms == 1) {
                m[0] = m[3] = data.s16(at) / 16384.0;
            } else if (terms == 2) {
                m[0] = data.s16(at) / 16384.0;
                m[3] = data.s16(at + 2) / 16384.0;
            } else if (terms == 4) {
                for (uint64_t k = 0; k < 4; ++k) {
                    m[k] = data.s16(at + 2 * k) / 16384.0;
                }
            }
            at += 2 * terms;
            // Set before the skip below, otherwise its continue would act on the previous record's
            // value.
            more = (flags & 32) != 0;
            if (component >= glyphCount_) {
                continue;  // the rasterizer draws nothing for it
            }
            const std::optional<Outline> part = outline(component, depth + 1);
            if (!part) {
                return std::nullopt;
            }
            // Bounds the transformed coordinates by absolute values, with the length of each
            // matrix row multiplied in on top. At scale 0.5, extent 1000 and offset 100 this gives
            // 0.5 * (0.5 * 1000 + 100) = 300.
            const double scaleX = std::sqrt(m[0] * m[0] + m[1] * m[1]);
            const double scaleY = std::sqrt(m[2] * m[2] + m[3] * m[3]);
            const double x =
                scaleX * ((std::fabs(m[0]) + std::fabs(m[2])) * part->extent + std::fabs(offsetX));
            const double y =
                scaleY * ((std::fabs(m[1]) + std::fabs(m[3])) * part->extent + std::fabs(offsetY));
            if (x > kMaxCoordinate || y > kMaxCoordinate) {
                return std::nullopt;
            }
            result.extent = std::max({result.extent, x, y});
            result.height = std::max(result.height, part->height + 1);
            result.vertices += part->vertices;
            if (result.vertices > static_cast<uint64_t>(kMaxGlyphVertices)) {
                return std::nullopt;
            }
        }
        return result;
    }

    Span loca_;
    Span glyf_;
    bool longOffsets_;
    uint32_t glyphCount_;
    std::vector<std::optional<Outline>> outlines_;
    std::vector<bool> inProgress_;
};

}  // namespace

std::optional<uint32_t> firstUnsafeGlyph(Span loca, Span glyf, bool longOffsets,
                                         uint32_t glyphCount) {
    return OutlineWalk(loca, glyf, longOffsets, glyphCount).firstUnsafe();
}

}  // namespace engine::truetype
