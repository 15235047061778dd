#pragma once
// AutoComponentTemplatePool<T>: a HostComponentPool<T> whose items are copies of a template
// carrying a T.

#include "core/HostComponentPool.h"
#include "core/TemplatePool.h"

namespace Core::Utilities {

template <class T> class AutoComponentTemplatePool : public TemplatePool<HostComponentPool<T>> {
public:
    using TemplatePool<HostComponentPool<T>>::TemplatePool;
};

} // namespace Core::Utilities
