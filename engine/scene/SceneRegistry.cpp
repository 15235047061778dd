/*
 * Keeps one process-wide map from scene name to builder function and forwards scene loading to the
 * current world.
 */
#include "engine/scene/SceneRegistry.h"

#include "engine/scene/World.h"

#include <map>

namespace Engine {

namespace {
// Created on first use, so a Register call made while another source file's statics are
// initialized still finds a constructed map.
std::map<std::string, SceneBuilder>& Builders() {
    static std::map<std::string, SceneBuilder> b;
    return b;
}
} // namespace

namespace SceneRegistry {
void Register(const std::string& name, SceneBuilder builder) {
    Builders()[name] = std::move(builder);
}
bool Contains(const std::string& name) {
    return Builders().count(name) > 0;
}
// Throws std::out_of_range for an unknown name, so check Contains first when the name may be
// missing.
void Build(const std::string& name) {
    // Copy: a builder may register scenes of its own.
    SceneBuilder b = Builders().at(name);
    b();
}
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (auto& [name, _] : Builders())
        names.push_back(name);
    return names;
}
} // namespace SceneRegistry

namespace SceneManager {
bool LoadScene(const std::string& name) {
    return World::current().LoadScene(name);
}
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
    return World::current().LoadSceneAsync(name);
}
const std::string& activeSceneName() {
    return World::current().activeSceneName();
}
} // namespace SceneManager

} // namespace Engine
