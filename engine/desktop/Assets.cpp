/*
 * Looks the assets folder up on each call; an empty variable counts as unset.
 */
#include "engine/desktop/Assets.h"

#include <cstdlib>

namespace Engine::Desktop {

std::filesystem::path AssetsFolder() {
    if (const char* dir = std::getenv("MANEHAVEN_ASSETS_DIR"); dir && *dir)
        return dir;
    return MH_ASSETS_DIR;
}

} // namespace Engine::Desktop
