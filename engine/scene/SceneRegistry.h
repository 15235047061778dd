#pragma once
// Scenes by name. A scene is a builder function that creates objects and sets their fields;
// the world brings them to life after the builder returns. Registered once per process.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AsyncOperation;

using SceneBuilder = std::function<void()>;

namespace SceneRegistry {
/// Registers or replaces the builder of a scene.
void Register(const std::string& name, SceneBuilder builder);
bool Contains(const std::string& name);
void Build(const std::string& name);
std::vector<std::string> Names();
} // namespace SceneRegistry

// The current world's scene loading.
namespace SceneManager {
bool LoadScene(const std::string& name);
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
const std::string& activeSceneName();
} // namespace SceneManager

} // namespace Engine
