// The GL renderer: walks the draw list once per frame, turns every fill, sprite and glyph into a
// quad on an atlas page, and issues one draw call per run of consecutive quads on the same page.
// The frame's quads are recorded first and compared with those last drawn, so that a screen
// where nothing moves costs no upload, draw call or present.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/core/draw_list.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/core/text_label.h"
#include "engine/core/texture_cache.h"
#include "engine/core/view_backdrop.h"
#include "engine/render/atlas.h"
#include "engine/render/gl_api.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"
#include "engine/render/step_memory.h"

namespace engine {

namespace {

constexpr int kPageSize = 2048;
// Quads per draw call: four vertices each must stay within 16-bit indices.
constexpr int kMaxBatchQuads = 16384;
// Batches a frame has room for before it grows: a few pages' runs, as on a busy board.
constexpr size_t kReservedBatches = 256;
// The backdrop in the margins is shaded a little, so the design's own edge reads as the board's.
constexpr Rgba kMarginShade{150, 150, 150, 255};

struct Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};
// Frames compare their vertices bytewise: there must be no padding of indeterminate value.
static_assert(sizeof(Vertex) == 4 * sizeof(float) + 4, "Vertex has padding");

// A run of consecutive vertices drawn with one call.
struct Batch {
    int page = 0;
    bool clipped = false;  // to the design rectangle
    size_t first = 0;      // index of its first vertex in the frame's vertices
    size_t count = 0;      // vertices
    bool operator==(const Batch& o) const {
        return page == o.page && clipped == o.clipped && first == o.first && count == o.count;
    }
};

// Everything a frame's picture depends on: equal frames put equal pixels on the framebuffer.
struct RecordedFrame {
    int width = 0, height = 0;  // of the framebuffer
    float mapping[4] = {};      // content space -> clip space: scale x, y, offset x, y
    int scissor[4] = {};        // the design rectangle: left, bottom, width, height
    uint64_t atlasVersion = 0;  // of the pages' contents the batches sample
    std::vector<Batch> batches;
    std::vector<Vertex> vertices;

    void clear() {
        batches.clear();
        vertices.clear();
    }
    bool sameAs(const RecordedFrame& o) const {
        return width == o.width && height == o.height &&
               std::equal(std::begin(mapping), std::end(mapping), std::begin(o.mapping)) &&
               std::equal(std::begin(scissor), std::end(scissor), std::begin(o.scissor)) &&
               atlasVersion == o.atlasVersion && batches == o.batches &&
               vertices.size() == o.vertices.size() &&
               (vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(),
                                                vertices.size() * sizeof(Vertex)) == 0);
    }
};

// A colour with its alpha scaled by an opacity.
Rgba withOpacity(Rgba c, uint8_t opacity) {
    c.a = static_cast<uint8_t>((c.a * opacity + 127) / 255);
    return c;
}

class GlRenderer final : public Renderer {
  public:
    GlRenderer(const GlApi& gl, GLuint program, int maxTextureSize)
        : gl_(gl), program_(program), atlas_(gl_, kPageSize, maxTextureSize) {
        mappingLocation_ = gl_.GetUniformLocation(program_, "uMapping");
        pageLocation_ = gl_.GetUniformLocation(program_, "uPage");
        gl_.GenBuffers(1, &vertexBuffer_);
        gl_.GenBuffers(1, &indexBuffer_);
        std::vector<GLushort> indices(static_cast<size_t>(kMaxBatchQuads) * 6);
        for (int q = 0; q < kMaxBatchQuads; ++q) {
            const GLushort base = static_cast<GLushort>(q * 4);
            const GLushort quad[6] = {
                base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                base, static_cast<GLushort>(base + 2), static_cast<GLushort>(base + 3)};
            std::memcpy(&indices[static_cast<size_t>(q) * 6], quad, sizeof quad);
        }
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(GLushort), indices.data(),
                       GL_STATIC_DRAW);
        for (RecordedFrame* f : {&frame_, &shown_}) {
            f->vertices.reserve(static_cast<size_t>(kMaxBatchQuads) * 4);
            f->batches.reserve(kReservedBatches);
        }
        // A burst of particles makes thousands of commands at once; growing to them in that frame
        // would copy the list a few times over.
        commands_.reserve(kMaxBatchQuads);
        entries_.reserve(kMaxBatchQuads);
    }

    ~GlRenderer() override {
        gl_.DeleteBuffers(1, &vertexBuffer_);
        gl_.DeleteBuffers(1, &indexBuffer_);
        gl_.DeleteProgram(program_);
    }

    bool drawFrame(const Node& root, const View& view, int framebufferWidth, int framebufferHeight,
                   StepBlend blend) override {
        stats_ = Stats{};
        atlas_.reclaim();
        // Before this frame's draw calls, like every upload of the frame.
        atlas_.packAhead(TextureCache::shared());
        const int packedBefore = atlas_.packedPictures();
        const int glyphsBefore = atlas_.rasterizedGlyphs();
        commands_.clear();
        buildDrawList(root, commands_, QuadBatchForm::WholeQuadBatches);
        windowCommands_.clear();
        if (view.windowLayer() != nullptr) {
            buildDrawList(*view.windowLayer(), windowCommands_, QuadBatchForm::WholeQuadBatches);
        }
        steps_.observe(commands_, blend.step);
        fraction_ = blend.fraction;
        // Everything new is packed before the first draw call: an upload to a page that queued
        // draws sample makes the driver finish them first.
        lastTexture_ = nullptr;
        resolve(commands_, entries_);
        resolve(windowCommands_, windowEntries_);
        record(view, framebufferWidth, framebufferHeight);
        stats_.picturesPackedAtDraw = atlas_.packedPictures() - packedBefore;
        stats_.glyphsRasterizedAtDraw = atlas_.rasterizedGlyphs() - glyphsBefore;
        stats_.atlasPages = atlas_.pageCount();
        // After the glyphs the recording rasterized: their upload changes a page too.
        frame_.atlasVersion = atlas_.contentVersion();
        if (!invalidated_ && frame_.sameAs(shown_)) {
            return false;
        }
        submit(frame_);
        std::swap(frame_, shown_);
        invalidated_ = false;
        return true;
    }

    void invalidate() override { invalidated_ = true; }

    Stats lastFrame() const override { return stats_; }

  private:
    // The frame's quads, batches and mapping into frame_, without a GL call.
    void record(const View& view, int fbWidth, int fbHeight) {
        frame_.clear();
        frame_.width = fbWidth;
        frame_.height = fbHeight;
        const Rect vp = framebufferViewport(view, fbWidth, fbHeight);
        const Size design = view.designSize();
        const float px = design.width > 0 ? vp.width / design.width : 1.0f;
        const float py = design.height > 0 ? vp.height / design.height : 1.0f;
        frame_.mapping[0] = 2.0f * px / fbWidth;
        frame_.mapping[1] = 2.0f * py / fbHeight;
        frame_.mapping[2] = 2.0f * vp.x / fbWidth - 1.0f;
        frame_.mapping[3] = 2.0f * vp.y / fbHeight - 1.0f;
        pixelsPerUnit_ = px * py;
        std::fill(std::begin(stats_.coveredPixels), std::end(stats_.coveredPixels), 0.0);
        std::fill(std::begin(frame_.scissor), std::end(frame_.scissor), 0);
        page_ = -1;
        clipped_ = false;
        batchOpen_ = false;
        const bool margins = view.hasMargins();
        if (margins) {
            filler_ = Stats::Backdrop;
            drawBackdrop(view);
            clipToDesign(view, fbWidth, fbHeight);
        }
        drawAll(commands_, entries_, fraction_);
        clipped_ = false;
        drawAll(windowCommands_, windowEntries_, 1.0f);
    }

    // Clears to black, sets the state every frame (a backend may have changed it) and draws the
    // frame's batches.
    void submit(const RecordedFrame& frame) {
        gl_.Viewport(0, 0, frame.width, frame.height);
        gl_.Disable(GL_SCISSOR_TEST);
        gl_.Disable(GL_DEPTH_TEST);
        gl_.Disable(GL_CULL_FACE);
        gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl_.Clear(GL_COLOR_BUFFER_BIT);
        gl_.Enable(GL_BLEND);
        gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl_.UseProgram(program_);
        gl_.Uniform1i(pageLocation_, 0);
        gl_.ActiveTexture(GL_TEXTURE0);
        gl_.Uniform4f(mappingLocation_, frame.mapping[0], frame.mapping[1], frame.mapping[2],
                      frame.mapping[3]);

        gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        gl_.EnableVertexAttribArray(kAttribPosition);
        gl_.EnableVertexAttribArray(kAttribTexCoord);
        gl_.EnableVertexAttribArray(kAttribColour);
        const GLsizei stride = sizeof(Vertex);
        gl_.VertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsetof(Vertex, x)));
        gl_.VertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<const void*>(offsetof(Vertex, u)));
        gl_.VertexAttribPointer(kAttribColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                reinterpret_cast<const void*>(offsetof(Vertex, r)));
        gl_.Scissor(frame.scissor[0], frame.scissor[1], frame.scissor[2], frame.scissor[3]);
        bool clipped = false;
        for (const Batch& batch : frame.batches) {
            if (batch.clipped != clipped) {
                clipped = batch.clipped;
                clipped ? gl_.Enable(GL_SCISSOR_TEST) : gl_.Disable(GL_SCISSOR_TEST);
            }
            gl_.BindTexture(GL_TEXTURE_2D, atlas_.pageTexture(batch.page));
            gl_.BufferData(GL_ARRAY_BUFFER, batch.count * sizeof(Vertex),
                           &frame.vertices[batch.first], GL_STREAM_DRAW);
            stats_.vertexBytes += batch.count * sizeof(Vertex);
            gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count / 4 * 6),
                             GL_UNSIGNED_SHORT, nullptr);
            ++stats_.drawCalls;
        }
        if (clipped) {
            gl_.Disable(GL_SCISSOR_TEST);
        }
    }

    // The view's viewport in framebuffer pixels with GL's origin at the bottom left (the
    // framebuffer may have more pixels than the window has).
    static Rect framebufferViewport(const View& view, int fbWidth, int fbHeight) {
        const Size frame = view.frameSize();
        const Rect vp = view.viewport();
        const float fx = frame.width > 0 ? fbWidth / frame.width : 1.0f;
        const float fy = frame.height > 0 ? fbHeight / frame.height : 1.0f;
        return {vp.x * fx, (frame.height - vp.y - vp.height) * fy, vp.width * fx, vp.height * fy};
    }

    // The screen's background once more under everything, covering the whole window.
    void drawBackdrop(const View& view) {
        const DrawCommand* backdrop = findBackdrop(commands_, view.designSize());
        if (backdrop == nullptr) {
            return;
        }
        const auto& texture = static_cast<const Sprite*>(backdrop->node)->texture();
        const AtlasEntry* entry = texture ? atlas_.texture(texture) : nullptr;
        if (entry == nullptr) {
            return;
        }
        const Rect& s = backdrop->source;
        const Rect texels{entry->x + s.x, entry->y + s.y, s.width, s.height};
        addQuad(entry->page, backdropCorners(view, *backdrop), texels, kMarginShade);
        flush();
    }

    // The scene stays inside the design rectangle, as it would on a window of the design's shape.
    void clipToDesign(const View& view, int fbWidth, int fbHeight) {
        const Rect vp = framebufferViewport(view, fbWidth, fbHeight);
        const int left = static_cast<int>(std::lround(vp.x));
        const int bottom = static_cast<int>(std::lround(vp.y));
        frame_.scissor[0] = left;
        frame_.scissor[1] = bottom;
        frame_.scissor[2] = static_cast<int>(std::lround(vp.x + vp.width)) - left;
        frame_.scissor[3] = static_cast<int>(std::lround(vp.y + vp.height)) - bottom;
        clipped_ = true;
    }

    // The atlas entries of the commands' pictures (null for fills, text and what cannot be
    // drawn), packing what is new, and the glyphs of their text.
    void resolve(const std::vector<DrawCommand>& commands,
                 std::vector<const AtlasEntry*>& entries) {
        entries.assign(commands.size(), nullptr);
        for (size_t i = 0; i < commands.size(); ++i) {
            const DrawCommand& cmd = commands[i];
            if (cmd.kind == DrawCommand::Kind::Quad || cmd.kind == DrawCommand::Kind::QuadBatch) {
                entries[i] = entryOf(cmd.node);
            } else if (cmd.kind == DrawCommand::Kind::Text && cmd.label && cmd.label->font()) {
                for (const PlacedGlyph& g : cmd.label->layout().glyphs) {
                    atlas_.glyph(cmd.label->font(), g.codepoint);
                }
            }
        }
    }

    // fraction: of the step since the last, below 1 to glide what moved (see StepMemory).
    void drawAll(const std::vector<DrawCommand>& commands,
                 const std::vector<const AtlasEntry*>& entries, float fraction) {
        if (fraction >= 1.0f) {
            for (size_t i = 0; i < commands.size(); ++i) {
                draw(commands[i], entries[i], 1.0f);
            }
        } else {
            for (size_t i = 0; i < commands.size(); ++i) {
                draw(steps_.blended(commands[i], fraction), entries[i], fraction);
            }
        }
        flush();
    }

    // entry: the command's picture on its page, for a quad.
    void draw(const DrawCommand& cmd, const AtlasEntry* entry, float fraction) {
        static constexpr Stats::Filler kFillerOf[] = {Stats::Fills, Stats::Pictures, Stats::Text,
                                                      Stats::QuadBatches};
        filler_ = kFillerOf[static_cast<int>(cmd.kind)];
        switch (cmd.kind) {
            case DrawCommand::Kind::Fill: {
                // Fills sample the white block every page has, so they join the current page.
                const int page = page_ < 0 ? 0 : page_;
                const float t = Atlas::kWhiteTexel;
                const Corners c = cornersOf(cmd);
                addQuad(page, c, {t, t, 0, 0}, withOpacity(cmd.colour, cmd.opacity));
                break;
            }
            case DrawCommand::Kind::Quad: {
                if (entry == nullptr) {
                    return;
                }
                const Rect& s = cmd.source;
                const Rect texels{entry->x + s.x, entry->y + s.y, s.width, s.height};
                addQuad(entry->page, cornersOf(cmd), texels, withOpacity(cmd.colour, cmd.opacity));
                break;
            }
            case DrawCommand::Kind::QuadBatch:
                if (entry != nullptr) {
                    const auto& quads = fraction >= 1.0f
                                            ? static_cast<const QuadBatch&>(*cmd.node).quads()
                                            : steps_.blendedQuads(cmd, fraction, blendedQuads_);
                    drawQuads(quads, cmd.world, *entry);
                }
                break;
            case DrawCommand::Kind::Text:
                drawText(cmd);
                break;
        }
    }

    // Each quad as the command of its own that the draw list would give it: the same
    // transform, corners, texels and colour, without the command.
    void drawQuads(const std::vector<QuadBatch::Quad>& quads, const Affine& world,
                   const AtlasEntry& entry) {
        if (world.b != 0.0f || world.c != 0.0f) {
            for (const QuadBatch::Quad& quad : quads) {
                const Rect& s = quad.source;
                const Rect texels{entry.x + s.x, entry.y + s.y, s.width, s.height};
                addQuad(entry.page, cornersOf(world * placementOf(quad), {s.width, s.height}),
                        texels, withOpacity(Rgba{}, quad.opacity));
            }
            return;
        }
        drawUpright(quads, world, entry);
    }

    // drawQuads under a world transform without rotation or shear, where the corners are
    // computed as above with the terms that are products with zero left out: the same values,
    // for a fraction of the work. Quads of one source rectangle and size in a row (a particle
    // shape's) share their texture coordinates and scale.
    void drawUpright(const std::vector<QuadBatch::Quad>& quads, const Affine& world,
                     const AtlasEntry& entry) {
        const float pageWidth = static_cast<float>(atlas_.pageWidth(entry.page));
        const float pageHeight = static_cast<float>(atlas_.pageHeight(entry.page));
        const QuadBatch::Quad* shaped = nullptr;  // the quad the values below were made for
        float u0 = 0.0f, u1 = 0.0f, vTop = 0.0f, vBottom = 0.0f;
        float width = 0.0f, height = 0.0f;  // of the corners, from the left and the bottom
        for (const QuadBatch::Quad& quad : quads) {
            // Bitwise equal sources give equal coordinates.
            if (shaped == nullptr ||
                std::memcmp(&quad.source, &shaped->source, sizeof(Rect)) != 0 ||
                quad.place.width != shaped->place.width ||
                quad.place.height != shaped->place.height) {
                shaped = &quad;
                const Rect& s = quad.source;
                const Rect texels{entry.x + s.x, entry.y + s.y, s.width, s.height};
                u0 = texels.x / pageWidth;
                u1 = (texels.x + texels.width) / pageWidth;
                vTop = texels.y / pageHeight;
                vBottom = (texels.y + texels.height) / pageHeight;
                const Affine placed = placementOf(quad);
                width = world.a * placed.a * s.width;
                height = world.d * placed.d * s.height;
            }
            const float left = world.a * quad.place.x + world.tx;
            const float bottom = world.d * quad.place.y + world.ty;
            const float right = width + left;
            const float top = height + bottom;
            countCovered(width * height);
            // White at full alpha scaled by the opacity, as withOpacity gives it: the opacity.
            const uint8_t alpha = quad.opacity;
            Vertex* out = nextQuad(entry.page);
            out[0] = {left, bottom, u0, vBottom, 255, 255, 255, alpha};
            out[1] = {right, bottom, u1, vBottom, 255, 255, 255, alpha};
            out[2] = {right, top, u1, vTop, 255, 255, 255, alpha};
            out[3] = {left, top, u0, vTop, 255, 255, 255, alpha};
        }
    }

    // The atlas entry of a sprite's or a quad batch's texture. Runs of quads on one texture (a
    // batch's) look it up once: entries stay put within a frame.
    const AtlasEntry* entryOf(const Node* node) {
        const std::shared_ptr<Texture>* texture = nullptr;
        if (node != nullptr && node->kind() == NodeKind::Sprite) {
            texture = &static_cast<const Sprite*>(node)->texture();
        } else if (node != nullptr && node->kind() == NodeKind::QuadBatch) {
            texture = &static_cast<const QuadBatch*>(node)->texture();
        }
        if (texture == nullptr || !*texture) {
            return nullptr;
        }
        if (texture->get() != lastTexture_) {
            lastTexture_ = texture->get();
            lastEntry_ = atlas_.texture(*texture);
        }
        return lastEntry_;
    }

    void drawText(const DrawCommand& cmd) {
        const std::shared_ptr<const Font>& font = cmd.label ? cmd.label->font() : nullptr;
        if (font == nullptr) {
            return;
        }
        const Rgba colour = withOpacity(cmd.colour, cmd.opacity);
        const float boxHeight = cmd.size.height;
        for (const PlacedGlyph& g : cmd.label->layout().glyphs) {
            const AtlasEntry* entry = atlas_.glyph(font, g.codepoint);
            if (entry == nullptr) {
                continue;
            }
            // Layout boxes run y downwards from the top; content space runs upwards.
            const float left = g.x, right = g.x + g.width;
            const float top = boxHeight - g.y, bottom = top - g.height;
            const Corners c{{cmd.world.apply({left, bottom}), cmd.world.apply({right, bottom}),
                             cmd.world.apply({right, top}), cmd.world.apply({left, top})}};
            const Rect texels{static_cast<float>(entry->x), static_cast<float>(entry->y),
                              static_cast<float>(g.width), static_cast<float>(g.height)};
            addQuad(entry->page, c, texels, colour);
        }
    }

    // texels: the source rectangle on the page, origin top left; its bottom maps to corners 0-1.
    void addQuad(int page, const Corners& c, const Rect& texels, Rgba colour) {
        // A quad is a parallelogram: the cross product of two sides is its area.
        const float ax = c.p[1].x - c.p[0].x, ay = c.p[1].y - c.p[0].y;
        const float bx = c.p[3].x - c.p[0].x, by = c.p[3].y - c.p[0].y;
        countCovered(ax * by - ay * bx);
        Vertex* out = nextQuad(page);
        const float w = static_cast<float>(atlas_.pageWidth(page));
        const float h = static_cast<float>(atlas_.pageHeight(page));
        const float u0 = texels.x / w, u1 = (texels.x + texels.width) / w;
        const float vTop = texels.y / h, vBottom = (texels.y + texels.height) / h;
        const float uv[4][2] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
        for (int i = 0; i < 4; ++i) {
            out[i] = {c.p[i].x, c.p[i].y, uv[i][0], uv[i][1],
                      colour.r, colour.g, colour.b, colour.a};
        }
    }

    // The four vertices of one more quad on the page, starting a batch when the page or the
    // clipping changes, the last batch is full or was flushed.
    Vertex* nextQuad(int page) {
        std::vector<Batch>& batches = frame_.batches;
        if (!batchOpen_ || page != page_ || batches.back().clipped != clipped_ ||
            batches.back().count == static_cast<size_t>(kMaxBatchQuads) * 4) {
            batches.push_back({page, clipped_, frame_.vertices.size(), 0});
            batchOpen_ = true;
            page_ = page;
        }
        const size_t first = frame_.vertices.size();
        frame_.vertices.resize(first + 4);
        batches.back().count += 4;
        ++stats_.quads;
        return &frame_.vertices[first];
    }

    // A quad of this signed area (content units) counted as covering framebuffer pixels; one
    // whose corners are not numbers (a picture of no size) covers none.
    void countCovered(float area) {
        if (std::isfinite(area)) {
            stats_.coveredPixels[filler_] += std::fabs(area) * pixelsPerUnit_;
        }
    }

    // Ends the batch: the next quad starts another, as a separate draw call.
    void flush() { batchOpen_ = false; }

    GlApi gl_;
    GLuint program_;
    Atlas atlas_;
    GLint mappingLocation_ = -1;
    GLint pageLocation_ = -1;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::vector<DrawCommand> commands_;
    std::vector<DrawCommand> windowCommands_;
    std::vector<const AtlasEntry*> entries_;  // one per command
    std::vector<const AtlasEntry*> windowEntries_;
    StepMemory steps_;
    float fraction_ = 1.0f;  // of the step the frame being recorded is drawn at
    std::vector<QuadBatch::Quad> blendedQuads_;
    RecordedFrame frame_;  // being recorded
    RecordedFrame shown_;  // last drawn
    // Set while nothing was drawn yet or the framebuffer may have lost shown_'s picture.
    bool invalidated_ = true;
    bool batchOpen_ = false;
    bool clipped_ = false;  // quads recorded now are clipped to the design rectangle
    int page_ = -1;
    Stats::Filler filler_ = Stats::Pictures;  // what the quads recorded now are counted as
    float pixelsPerUnit_ = 1.0f;              // framebuffer pixels per content unit squared
    const Texture* lastTexture_ = nullptr;
    const AtlasEntry* lastEntry_ = nullptr;
    Stats stats_;
};

// Compiles one stage; 0 with the compiler's log in *why on failure.
GLuint compile(const GlApi& gl, GLenum stage, const std::string& source, std::string* why) {
    const GLuint shader = gl.CreateShader(stage);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        *why = log;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds the program; 0 with the reason in *why on failure.
GLuint buildProgram(const GlApi& gl, GlDialect dialect, std::string* why) {
    const GLuint vs = compile(gl, GL_VERTEX_SHADER, vertexShaderSource(dialect), why);
    const GLuint fs = vs ? compile(gl, GL_FRAGMENT_SHADER, fragmentShaderSource(dialect), why) : 0;
    if (fs == 0) {
        if (vs != 0) {
            gl.DeleteShader(vs);
        }
        return 0;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.BindAttribLocation(program, kAttribPosition, "aPosition");
    gl.BindAttribLocation(program, kAttribTexCoord, "aTexCoord");
    gl.BindAttribLocation(program, kAttribColour, "aColour");
    gl.LinkProgram(program);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        *why = log;
        gl.DeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create(GlLoader loader, GlDialect dialect) {
    GlApi gl;
    std::string why;
    if (loader == nullptr || !gl.load(loader, &why)) {
        logPrintf(LogPriority::Error, "renderer", "GL entry point %s is missing",
                  loader ? why.c_str() : "loader");
        return nullptr;
    }
    const GLuint program = buildProgram(gl, dialect, &why);
    if (program == 0) {
        logPrintf(LogPriority::Error, "renderer", "shaders do not build: %s", why.c_str());
        return nullptr;
    }
    GLint maxTextureSize = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    return std::make_unique<GlRenderer>(gl, program, maxTextureSize > 0 ? maxTextureSize : 2048);
}

}  // namespace engine
