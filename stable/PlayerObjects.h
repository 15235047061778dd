#pragma once
// One rider of the rider page, as scene data sets it.

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string>

struct PlayerObjects {
    /// The rider on the page's stage; active only while browsed.
    Engine::Ref<Engine::SceneObject> PlayerObj;
    /// The rider's display title, shown in CharName.
    std::string PlayerName;
};
