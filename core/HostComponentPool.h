#pragma once
// HostComponentPool<T>: a pool of components whose scene objects are switched off while
// available and on while handed out.

#include "core/HostedPool.h"

#include "engine/scene/Component.h"

#include <type_traits>

namespace Core::Utilities {

template <class T> class HostComponentPool : public HostedPool<T> {
    static_assert(std::is_base_of_v<Engine::Component, T>, "pooled items are components");

public:
    using HostedPool<T>::HostedPool;
};

} // namespace Core::Utilities
