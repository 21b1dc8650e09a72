// Shader sources. GLES 2 and WebGL 1 need `#version 100` and a default float precision in the
// fragment shader; desktop GL 2.1 wants `#version 120` and knows no precision qualifiers.
#include "engine/render/shaders.h"

namespace engine {

namespace {

const char* header(GlDialect dialect, bool fragment) {
    if (dialect == GlDialect::Desktop21) {
        return "#version 120\n";
    }
    return fragment ? "#version 100\nprecision mediump float;\n" : "#version 100\n";
}

}  // namespace

std::string vertexShaderSource(GlDialect dialect) {
    return std::string(header(dialect, false)) +
           "attribute vec2 aPosition;\n"
           "attribute vec2 aTexCoord;\n"
           "attribute vec4 aColour;\n"
           "uniform vec4 uMapping;\n"  // xy: scale, zw: offset, root space -> clip space
           "varying vec2 vTexCoord;\n"
           "varying vec4 vColour;\n"
           "void main() {\n"
           "    vTexCoord = aTexCoord;\n"
           "    vColour = aColour;\n"
           "    gl_Position = vec4(aPosition * uMapping.xy + uMapping.zw, 0.0, 1.0);\n"
           "}\n";
}

std::string fragmentShaderSource(GlDialect dialect) {
    return std::string(header(dialect, true)) +
           "uniform sampler2D uPage;\n"
           "varying vec2 vTexCoord;\n"
           "varying vec4 vColour;\n"
           "void main() {\n"
           "    gl_FragColor = texture2D(uPage, vTexCoord) * vColour;\n"
           "}\n";
}

}  // namespace engine
