// The stubs: one per entry point, made from its function type, returning zero; the few the
// renderer reads back from report success, ids and a texture size limit.
#include "bench/noop_gl.h"

#include <cstring>

#include "engine/render/gl_api.h"

namespace noop_gl {

namespace {

// One tally for every stub. counts() hands out a reference to it, so a caller can zero it between
// measurements.
Counts theCounts;
// Starts at 1 because GL reserves 0 for "no object". Buffers, textures, shaders and programs share
// the one sequence, so no two get the same name.
GLuint nextName = 1;

template <class F>
struct Stub;
// Matching on the function pointer type recovers the return and argument types, so the stub has
// the signature the caller expects. R() gives zero or null, and is also valid when R is void.
// Entry points of the same type share one stub.
template <class R, class... A>
struct Stub<R (*)(A...)> {
    static R call(A...) {
        ++theCounts.calls;
        return R();
    }
};

void GL_APIENTRY genNames(GLsizei n, GLuint* names) {
    ++theCounts.calls;
    for (GLsizei i = 0; i < n; ++i) {
        names[i] = nextName++;
    }
}
GLuint GL_APIENTRY createName() {
    ++theCounts.calls;
    return nextName++;
}
GLuint GL_APIENTRY createShader(GLenum) {
    return createName();
}
void GL_APIENTRY reportSuccess(GLuint, GLenum, GLint* value) {
    ++theCounts.calls;
    *value = GL_TRUE;
}
void GL_APIENTRY getIntegerv(GLenum, GLint* value) {
    ++theCounts.calls;
    *value = 4096;
}
void GL_APIENTRY drawElements(GLenum, GLsizei, GLenum, const void*) {
    ++theCounts.calls;
    ++theCounts.drawCalls;
}

// The specials are tried first, because a name that is also in the macro's list would otherwise
// get the plain stub and report zero. An unknown name gives null.
void* lookUp(const char* name) {
    const struct {
        const char* name;
        void* function;
    } specials[] = {
        {"glGenBuffers", reinterpret_cast<void*>(&genNames)},
        {"glGenTextures", reinterpret_cast<void*>(&genNames)},
        {"glCreateProgram", reinterpret_cast<void*>(&createName)},
        {"glCreateShader", reinterpret_cast<void*>(&createShader)},
        {"glGetShaderiv", reinterpret_cast<void*>(&reportSuccess)},
        {"glGetProgramiv", reinterpret_cast<void*>(&reportSuccess)},
        {"glGetIntegerv", reinterpret_cast<void*>(&getIntegerv)},
        {"glDrawElements", reinterpret_cast<void*>(&drawElements)},
    };
    for (const auto& s : specials) {
        if (std::strcmp(name, s.name) == 0) {
            return s.function;
        }
    }
// The entry is turned into text and joined to "gl", so an entry GenBuffers would match
// "glGenBuffers".
#define NOOP_GL_STUB(type, entry)                          \
    if (std::strcmp(name, "gl" #entry) == 0) {             \
        return reinterpret_cast<void*>(&Stub<type>::call); \
    }
    TANDRELLE_GL_FUNCTIONS(NOOP_GL_STUB)
#undef NOOP_GL_STUB
    return nullptr;
}

}  // namespace

engine::GlLoader loader() {
    return &lookUp;
}

Counts& counts() {
    return theCounts;
}

}  // namespace noop_gl
