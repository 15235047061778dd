#pragma once
// Where the game's files on disk live (fonts, pictures): $MANEHAVEN_ASSETS_DIR when set, else
// the assets folder of the source tree the game was built from.

#include <filesystem>

namespace Engine::Desktop {

std::filesystem::path AssetsFolder();

} // namespace Engine::Desktop
