// The GL entry points the renderer uses, loaded by name so that one build serves GLES 2, WebGL 1
// and desktop GL 2.1 without linking any GL library.
#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "engine/render/renderer.h"

namespace engine {

// One table drives both the declaration and the loading of the GL functions: GlApi expands it into
// function pointer members, and GlApi::load expands it again into one lookup per row. Each row
// pairs a pointer type from gl2.h with the function's name without its gl prefix, which load puts
// back, so the row for Clear gives a member Clear filled from "glClear". A new row is therefore
// enough to make a function callable, but it also makes that function mandatory, since load fails
// on the first null address and Renderer::create then returns null. Every row but the last needs
// its trailing backslash.
#define TANDRELLE_GL_FUNCTIONS(X)                                \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
    X(PFNGLATTACHSHADERPROC, AttachShader)                       \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)           \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                             \
    X(PFNGLBUFFERDATAPROC, BufferData)                           \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                     \
    X(PFNGLCLEARPROC, Clear)                                     \
    X(PFNGLCLEARCOLORPROC, ClearColor)                           \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
    X(PFNGLCREATESHADERPROC, CreateShader)                       \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
    X(PFNGLDELETESHADERPROC, DeleteShader)                       \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                   \
    X(PFNGLDISABLEPROC, Disable)                                 \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                       \
    X(PFNGLENABLEPROC, Enable)                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
    X(PFNGLGENTEXTURESPROC, GenTextures)                         \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)             \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                         \
    X(PFNGLSCISSORPROC, Scissor)                                 \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                           \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                     \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                     \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                             \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
    X(PFNGLVIEWPORTPROC, Viewport)

// The pointers can be called only after load has returned true: it stops at the first missing
// name, so later rows of a fresh GlApi stay null. Copies are plain pointer copies; GlRenderer
// keeps its own, declared before its Atlas because the atlas holds a reference to it.
struct GlApi {
#define TANDRELLE_GL_MEMBER(type, name) type name = nullptr;
    // The Clear row becomes "PFNGLCLEARPROC Clear = nullptr;", so gl.Clear(mask) reads like a
    // method call but goes through the loaded pointer.
    TANDRELLE_GL_FUNCTIONS(TANDRELLE_GL_MEMBER)
#undef TANDRELLE_GL_MEMBER

    // Fills every entry point; false with the first missing name in *missing.
    bool load(GlLoader loader, std::string* missing);
};

}  // namespace engine
