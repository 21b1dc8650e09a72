// The EGL surfaceless context and its framebuffer object. GL functions are resolved through
// eglGetProcAddress, like everything the renderer calls, so only libEGL is linked.
#include "engine/platform/headless_gl/offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

namespace engine {

namespace {

// Makes a GL context that has no window surface, gives it a texture-backed framebuffer to draw
// into, and copies the pixels back as a top-down image. create() runs Impl::open, which makes the
// context current and loads the function table, then attachFramebuffer, which calls through that
// table. Impl holds the EGL handles, the table and the GL object names, and its destructor undoes
// the context and objects as far as they were made. makeCurrent() restores context and framebuffer
// together, while read() binds only the framebuffer and so relies on this context being current.
struct FramebufferApi {
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers;
    PFNGLGENTEXTURESPROC GenTextures;
    PFNGLBINDTEXTUREPROC BindTexture;
    PFNGLTEXIMAGE2DPROC TexImage2D;
    PFNGLDELETETEXTURESPROC DeleteTextures;
    PFNGLREADPIXELSPROC ReadPixels;
    PFNGLPIXELSTOREIPROC PixelStorei;
    PFNGLFINISHPROC Finish;

    // True only when every pointer was found, so later calls through the table need no null
    // checks.
    bool load() {
        GenFramebuffers = get<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
        BindFramebuffer = get<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
        FramebufferTexture2D = get<PFNGLFRAMEBUFFERTEXTURE2DPROC>("glFramebufferTexture2D");
        CheckFramebufferStatus = get<PFNGLCHECKFRAMEBUFFERSTATUSPROC>("glCheckFramebufferStatus");
        DeleteFramebuffers = get<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers");
        GenTextures = get<PFNGLGENTEXTURESPROC>("glGenTextures");
        BindTexture = get<PFNGLBINDTEXTUREPROC>("glBindTexture");
        TexImage2D = get<PFNGLTEXIMAGE2DPROC>("glTexImage2D");
        DeleteTextures = get<PFNGLDELETETEXTURESPROC>("glDeleteTextures");
        ReadPixels = get<PFNGLREADPIXELSPROC>("glReadPixels");
        PixelStorei = get<PFNGLPIXELSTOREIPROC>("glPixelStorei");
        Finish = get<PFNGLFINISHPROC>("glFinish");
        return GenFramebuffers && BindFramebuffer && FramebufferTexture2D &&
               CheckFramebufferStatus && DeleteFramebuffers && GenTextures && BindTexture &&
               TexImage2D && DeleteTextures && ReadPixels && PixelStorei && Finish;
    }

    template <class F>
    static F get(const char* name) {
        return reinterpret_cast<F>(eglGetProcAddress(name));
    }
};

// A free function tied to no OffscreenGl, which is what lets the static loader() return its
// address.
void* resolve(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

}  // namespace

struct OffscreenGl::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    // Null pointers until open() has loaded them.
    FramebufferApi gl{};
    GLuint framebuffer = 0;
    GLuint colour = 0;

    ~Impl() {
        if (context != EGL_NO_CONTEXT) {
            // A nonzero name means attachFramebuffer ran, and that happens only after load()
            // succeeded, so the pointers used here are set. A context whose loading failed skips
            // the deletes.
            if (framebuffer != 0) {
                gl.DeleteFramebuffers(1, &framebuffer);
                gl.DeleteTextures(1, &colour);
            }
            // Unbound first, because EGL puts off destroying a context for as long as it is
            // current.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
        }
        // The display is left initialised: terminating it unloads Mesa's driver with memory it
        // still holds (the leak checker reports it), and a later context reuses the display.
        eglReleaseThread();
    }

    // On failure the handles made so far stay in the members for the destructor to release. The
    // reason is written without a null check, so why must point to a string.
    bool open(GlDialect api, std::string* why) {
        // Asking without a display returns the client extensions, which can be read before any
        // display exists; null means EGL cannot answer that query.
        const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (extensions == nullptr ||
            std::strstr(extensions, "EGL_MESA_platform_surfaceless") == nullptr) {
            *why = "EGL has no surfaceless platform (install libegl-mesa0 and libgl1-mesa-dri)";
            return false;
        }
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr) {
            *why = "eglGetPlatformDisplayEXT is missing";
            return false;
        }
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
            display = EGL_NO_DISPLAY;
            *why = "the surfaceless EGL display does not initialise";
            return false;
        }
        // The bound API decides which kind of context eglCreateContext makes, so it has to be
        // bound before that call.
        const bool desktop = api == GlDialect::Desktop21;
        if (!eglBindAPI(desktop ? EGL_OPENGL_API : EGL_OPENGL_ES_API)) {
            *why = desktop ? "EGL offers no desktop OpenGL" : "EGL offers no OpenGL ES";
            return false;
        }
        // No pbuffer is ever created, but leaving the surface type out would default to window
        // support, which a surfaceless display cannot offer. The colour sizes are minimums, not
        // exact values.
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                           EGL_PBUFFER_BIT,
                                           EGL_RENDERABLE_TYPE,
                                           desktop ? EGL_OPENGL_BIT : EGL_OPENGL_ES2_BIT,
                                           EGL_RED_SIZE,
                                           8,
                                           EGL_GREEN_SIZE,
                                           8,
                                           EGL_BLUE_SIZE,
                                           8,
                                           EGL_ALPHA_SIZE,
                                           8,
                                           EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // The call can succeed and still match nothing, hence the separate test of count.
        if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
            *why = "no RGBA 8 GLES 2 configuration";
            return false;
        }
        const EGLint esAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        const EGLint desktopAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION,
                                            1, EGL_NONE};
        const EGLint* contextAttributes = desktop ? desktopAttributes : esAttributes;
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
        // With no surface the context has no default framebuffer, so nothing can be drawn until
        // attachFramebuffer has run.
        if (context == EGL_NO_CONTEXT ||
            !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
            *why = "the GL context cannot be made current";
            return false;
        }
        if (!gl.load()) {
            *why = "the context lacks framebuffer object functions";
            return false;
        }
        return true;
    }

    // Needs the context current and the table loaded. Leaves the new framebuffer bound, as
    // create() promises its caller.
    bool attachFramebuffer(int width, int height, std::string* why) {
        gl.GenTextures(1, &colour);
        gl.BindTexture(GL_TEXTURE_2D, colour);
        // Null data reserves the storage without filling it, so the pixels are undefined until
        // something is drawn or cleared. Colour is the only attachment: there is no depth or
        // stencil buffer.
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      nullptr);
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            *why = "the framebuffer object is incomplete";
            return false;
        }
        return true;
    }
};

std::unique_ptr<OffscreenGl> OffscreenGl::create(int width, int height, std::string* why,
                                                 GlDialect api) {
    if (width <= 0 || height <= 0) {
        *why = "the framebuffer needs a positive size";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<OffscreenGl> gl(new OffscreenGl());
    gl->impl_ = std::make_unique<Impl>();
    // The order matters: attachFramebuffer is skipped when open() fails, since its function
    // pointers may still be null. Returning null destroys gl, and with it the half-built Impl.
    if (!gl->impl_->open(api, why) || !gl->impl_->attachFramebuffer(width, height, why)) {
        return nullptr;
    }
    gl->width_ = width;
    gl->height_ = height;
    return gl;
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
OffscreenGl::~OffscreenGl() = default;

void OffscreenGl::makeCurrent() {
    eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl_->context);
    // Binding acts on whichever context is current, so it must follow the switch.
    impl_->gl.BindFramebuffer(GL_FRAMEBUFFER, impl_->framebuffer);
}

GlLoader OffscreenGl::loader() {
    return &resolve;
}

Image OffscreenGl::read() const {
    Image image;
    image.width = width_;
    image.height = height_;
    // Widened before multiplying, so the byte count is not computed in int.
    image.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    const FramebufferApi& gl = impl_->gl;
    gl.BindFramebuffer(GL_FRAMEBUFFER, impl_->framebuffer);
    gl.Finish();
    // Rows are packed without padding, matching the buffer's width * 4 bytes per row. The setting
    // stays in the context afterwards.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows run bottom to top.
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in, stopping at the middle: with height 5, rows 0 and 4 then 1
    // and 3 change places and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = image.rgba.data() + row * y;
        uint8_t* b = image.rgba.data() + row * (height_ - 1 - y);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}

}  // namespace engine
