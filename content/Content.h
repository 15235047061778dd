#pragma once
// The game's content: every scene, template and data asset, registered by name.

#include <string>

namespace Content {

/// Registers all scenes and data assets (once per process; later calls do nothing).
void RegisterAll();
/// The scene the game starts at.
std::string FirstScene();

} // namespace Content
