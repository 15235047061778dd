/*
 * Turns names, paths and tags into objects by walking the current world's objects on each call,
 * with no cache or index. The single-result lookups keep the first match in visit order; the walk
 * has no early exit, so later visits fall through once something is found.
 */
#include "engine/scene/Find.h"

namespace Engine {

SceneObject* FindObject(std::string_view nameOrPath) {
    SceneObject* found = nullptr;
    auto slash = nameOrPath.find('/');
    // For "a/b/c" slash is 1, so head is "a" and "b/c" is left for Transform::Find below.
    std::string head(nameOrPath.substr(0, slash));
    World::current().ForEachObject([&](SceneObject& o) {
        if (found || !o.activeInHierarchy() || o.isPendingDestroy())
            return;
        if (slash == std::string_view::npos) {
            if (o.name == nameOrPath)
                found = &o;
            return;
        }
        if (o.transform().parent() || o.name != head)
            return;
        // A failed or inactive match leaves found null, so a later root with the same name still
        // gets its turn.
        Transform* t = o.transform().Find(std::string(nameOrPath.substr(slash + 1)));
        if (t && t->sceneObject().activeInHierarchy())
            found = &t->sceneObject();
    });
    return found;
}

SceneObject* FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    World::current().ForEachObject([&](SceneObject& o) {
        if (!found && o.activeInHierarchy() && !o.isPendingDestroy() && o.tag == tag)
            found = &o;
    });
    return found;
}

// Appends to out without clearing it, so results from earlier calls stay in front.
void FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out) {
    World::current().ForEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && !o.isPendingDestroy() && o.tag == tag)
            out.push_back(&o);
    });
}

} // namespace Engine
