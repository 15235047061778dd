#include "app/GameScriptHost.h"

#include "engine/Find.h"
#include "engine/SceneObject.h"

namespace App {

namespace {
// Scripts may name inactive objects too ("expect active X false"), so look through everything.
Engine::SceneObject* FindAnyObject(const std::string& nameOrPath) {
    Engine::SceneObject* found = nullptr;
    auto slash = nameOrPath.find('/');
    std::string head = nameOrPath.substr(0, slash);
    Engine::World::current().ForEachObject([&](Engine::SceneObject& o) {
        if (found || o.isPendingDestroy())
            return;
        if (slash == std::string::npos) {
            if (o.name == nameOrPath)
                found = &o;
        } else if (!o.transform().parent() && o.name == head) {
            if (Engine::Transform* t = o.transform().Find(nameOrPath.substr(slash + 1)))
                found = &t->sceneObject();
        }
    });
    return found;
}

const std::string k_NotYet = "this build has no user interface layer yet";
} // namespace

std::string GameScriptHost::Click(const std::string&) {
    return k_NotYet;
}
std::string GameScriptHost::ClickLabel(const std::string&) {
    return k_NotYet;
}
std::string GameScriptHost::Key(const std::string&, bool) {
    return "this build has no input yet";
}
std::string GameScriptHost::Axis(const std::string&, float, bool) {
    return "this build has no input yet";
}
std::string GameScriptHost::Type(const std::string&, const std::string&) {
    return k_NotYet;
}
std::string GameScriptHost::Grant(const std::string&, int) {
    return "this build has no wallet yet";
}
std::string GameScriptHost::ExpectLabel(const std::string&) {
    return k_NotYet;
}

std::string GameScriptHost::ExpectPage(const std::string& path) {
    Engine::SceneObject* o = FindAnyObject(path);
    if (!o)
        return "no object " + path;
    return o->activeInHierarchy() ? "" : path + " is not shown";
}

std::string GameScriptHost::ExpectActive(const std::string& path, bool active) {
    Engine::SceneObject* o = FindAnyObject(path);
    if (!o)
        return "no object " + path;
    if (o->activeInHierarchy() == active)
        return "";
    return path + (active ? " is inactive" : " is active");
}

std::string GameScriptHost::ExpectCurrency(const std::string&, int) {
    return "this build has no wallet yet";
}
std::string GameScriptHost::Screenshot(const std::string&) {
    return "screenshots need the desktop backend";
}

} // namespace App
