#pragma once
// RuntimeSet<T>: a shared data asset holding the live members of a kind (checkpoints, stars).
// Every component that refers to the asset sees the same set; concrete sets are empty
// subclasses that fix T. Members keep their order of arrival and appear once.

#include "engine/scene/DataAsset.h"

#include <algorithm>
#include <vector>

template <class T> class RuntimeSet : public Engine::DataAsset {
public:
    std::vector<T> Items;

    /// Appends unless already contained.
    void Add(const T& thing) {
        if (std::find(Items.begin(), Items.end(), thing) == Items.end())
            Items.push_back(thing);
    }
    /// Removes if contained.
    void Remove(const T& thing) {
        auto it = std::find(Items.begin(), Items.end(), thing);
        if (it != Items.end())
            Items.erase(it);
    }

protected:
    RuntimeSet() = default;
};
