#pragma once
// Poolable: the marker on templates (and their copies) that the scene's PoolManager keeps in
// pools, one pool per template. Its static operations let callers work the same with and
// without pooling: without a manager, or for a template without a Poolable, they make plain
// copies and destroy them again.

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <cstdint>
#include <memory>

namespace Core::Utilities {

template <class T> class AutoComponentTemplatePool;
class PoolManager;

class Poolable : public Engine::Component {
public:
    using Pool = AutoComponentTemplatePool<Poolable>;

    /// Copies made when the template's pool is created.
    int32_t initialPoolCapacity = 10;
    /// The pool the copy came from; set when it is handed out, empty once the pool is gone.
    std::weak_ptr<Pool> pool;

    /// A pooled copy when the template carries a Poolable and a pool manager exists,
    /// otherwise a plain new copy. Null (with an error log) for no template.
    static Engine::SceneObject* TryGetPoolable(const Engine::TemplateRef& tpl);
    /// The same, as the copy's component of type T (null when it has none).
    template <class T> static T* TryGetPoolable(const Engine::TemplateRef& tpl) {
        Engine::SceneObject* copy = TryGetPoolable(tpl);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    /// Back into its pool when it came from one and a pool manager exists; otherwise the
    /// object is destroyed (at the end of the frame).
    static void TryPool(Engine::SceneObject& object);

    /// Back under the pool manager (keeping local placement), then returned to its pool, which
    /// switches it off. A second return raises the pool's return error.
    void Repool();

private:
    friend class PoolManager;
    void ReturnToPool();
};

} // namespace Core::Utilities
