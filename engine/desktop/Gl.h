/*
 * Holds one list of OpenGL entry points that is expanded with different macros: in the Gl struct
 * to declare a pointer for each entry, and in Gl::Load to fetch and test it. An entry pairs the
 * pointer type from glcorearb.h with the function's name without its gl prefix, so one new pair
 * both declares and loads a function. Load has to run with the context current before anything
 * calls through the table. Classes such as Framebuffer and GpuMeshCache keep a reference to it and
 * delete their GL objects through it, so the table must outlive them.
 */
#pragma once
// The OpenGL 3.3 core functions the desktop backend calls, loaded once per context through
// SDL_GL_GetProcAddress (no loader library). Every renderer is given the one table of the
// window it draws into and calls through it: `gl.Clear(GL_COLOR_BUFFER_BIT)`.

#include <GL/glcorearb.h>

#include <string>

namespace Engine::Desktop {

// clang-format off
#define MH_GL_FUNCTIONS(X)                                                                      \
    X(PFNGLGETSTRINGPROC, GetString) X(PFNGLGETINTEGERVPROC, GetIntegerv)                       \
    X(PFNGLGETERRORPROC, GetError) X(PFNGLFINISHPROC, Finish)                                  \
    X(PFNGLVIEWPORTPROC, Viewport) X(PFNGLSCISSORPROC, Scissor)                                \
    X(PFNGLENABLEPROC, Enable) X(PFNGLDISABLEPROC, Disable)                                    \
    X(PFNGLCLEARCOLORPROC, ClearColor) X(PFNGLCLEARDEPTHPROC, ClearDepth)                      \
    X(PFNGLCLEARPROC, Clear) X(PFNGLDEPTHMASKPROC, DepthMask) X(PFNGLDEPTHFUNCPROC, DepthFunc) \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate) X(PFNGLCULLFACEPROC, CullFace)            \
    X(PFNGLFRONTFACEPROC, FrontFace) X(PFNGLPIXELSTOREIPROC, PixelStorei)                      \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                         \
    X(PFNGLGENBUFFERSPROC, GenBuffers) X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                \
    X(PFNGLBINDBUFFERPROC, BindBuffer) X(PFNGLBUFFERDATAPROC, BufferData)                      \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                   \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                               \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                         \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                               \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                       \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                                       \
    X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLSHADERSOURCEPROC, ShaderSource)              \
    X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLGETSHADERIVPROC, GetShaderiv)              \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog) X(PFNGLDELETESHADERPROC, DeleteShader)      \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram) X(PFNGLATTACHSHADERPROC, AttachShader)            \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                         \
    X(PFNGLLINKPROGRAMPROC, LinkProgram) X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog) X(PFNGLDELETEPROGRAMPROC, DeleteProgram)  \
    X(PFNGLUSEPROGRAMPROC, UseProgram) X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)      \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv) X(PFNGLUNIFORM4FPROC, Uniform4f)            \
    X(PFNGLUNIFORM3FPROC, Uniform3f) X(PFNGLUNIFORM1IPROC, Uniform1i)                          \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                           \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                         \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                                   \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                               \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                         \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                               \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                               \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                 \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                             \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                       \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                             \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                       \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                               \
    X(PFNGLGENTEXTURESPROC, GenTextures) X(PFNGLDELETETEXTURESPROC, DeleteTextures)            \
    X(PFNGLBINDTEXTUREPROC, BindTexture) X(PFNGLTEXIMAGE2DPROC, TexImage2D)                    \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)
// clang-format on

struct Gl {
// Turns a pair into a member that starts as null: X(PFNGLCLEARPROC, Clear) becomes `PFNGLCLEARPROC
// Clear = nullptr;`. The name must be spelled exactly as in OpenGL after the prefix, because Load
// builds its lookup string from the same token. The macro is undefined right after its use, so it
// does not reach the files that include this header.
#define MH_GL_DECLARE(type, name) type name = nullptr;
    // The members follow the order of the list, which is also the order Load fills them in. After
    // a failed Load on a fresh table, the pointers before the missing function are set, and that
    // one and those after it are null, so the table is not usable. Calling through a const Gl&
    // works, since const only stops the pointers from being reassigned.
    MH_GL_FUNCTIONS(MH_GL_DECLARE)
#undef MH_GL_DECLARE

    /// Loads every function for the current context. False, naming the first missing one in
    /// `error`, when the context lacks any of them.
    bool Load(std::string& error);
};

} // namespace Engine::Desktop
