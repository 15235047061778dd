/*
 * Fills the function table by expanding the shared list into one lookup and null test per entry,
 * stopping at the first failure.
 */
#include "engine/desktop/Gl.h"

#include <SDL2/SDL_video.h>

namespace Engine::Desktop {

bool Gl::Load(std::string& error) {
// `#name` becomes a string, so Clear is looked up as "glClear". The return inside the macro leaves
// Load itself, with the later entries untouched.
#define MH_GL_LOAD(type, name)                                                                     \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                              \
    if (!name) {                                                                                   \
        error = "the OpenGL context has no gl" #name;                                              \
        return false;                                                                              \
    }
    MH_GL_FUNCTIONS(MH_GL_LOAD)
#undef MH_GL_LOAD
    return true;
}

} // namespace Engine::Desktop
