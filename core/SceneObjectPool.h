#pragma once
// SceneObjectPool: a pool of scene objects, switched off while available and on while handed
// out.

#include "core/HostedPool.h"

#include "engine/scene/SceneObject.h"

namespace Core::Utilities {

class SceneObjectPool : public HostedPool<Engine::SceneObject> {
public:
    using HostedPool<Engine::SceneObject>::HostedPool;
};

} // namespace Core::Utilities
