#pragma once
// AutoSceneObjectTemplatePool: a SceneObjectPool whose items are copies of a template.

#include "core/SceneObjectPool.h"
#include "core/TemplatePool.h"

namespace Core::Utilities {

class AutoSceneObjectTemplatePool : public TemplatePool<SceneObjectPool> {
public:
    using TemplatePool<SceneObjectPool>::TemplatePool;
};

} // namespace Core::Utilities
