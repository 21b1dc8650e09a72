// Loading of the renderer's GL entry points by name.
#include "engine/render/gl_api.h"

namespace engine {

bool GlApi::load(GlLoader loader, std::string* missing) {
#define TANDRELLE_GL_LOAD(type, name)                  \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (name == nullptr) {                             \
        *missing = "gl" #name;                         \
        return false;                                  \
    }
    TANDRELLE_GL_FUNCTIONS(TANDRELLE_GL_LOAD)
#undef TANDRELLE_GL_LOAD
    return true;
}

}  // namespace engine
