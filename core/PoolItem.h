#pragma once
// What a pool needs to know about its items beyond copying, comparing and hashing them:
// whether an item still lives (a scene object or component may be destroyed behind the pool's
// back) and a text for error messages.

#include "engine/scene/Ref.h"

#include <string>
#include <type_traits>

namespace Core::Utilities::PoolItem {

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Engine::Ref<T>> : std::true_type {};

template <class T> bool IsLive(const T& item) {
    if constexpr (IsRef<T>::value)
        return bool(item);
    else
        return true;
}

/// The item's text, or "" for none.
template <class T> std::string Text(const T& item) {
    if constexpr (IsRef<T>::value || requires { item->ToString(); })
        return item ? item->ToString() : std::string();
    else if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(item);
    else if constexpr (std::is_convertible_v<const T&, std::string>)
        return std::string(item);
    else
        return std::string();
}

} // namespace Core::Utilities::PoolItem
