/*
 * Finds parameters and states by name hash, giving -1 for a miss.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace Engine {

int AnimatorController::FindParameter(int nameHash) const {
    // Real indices start at 0, so {hash, -1} sorts just before the entry with that hash; the
    // binary search needs the lookup sorted.
    auto it = std::lower_bound(m_parameterLookup.begin(), m_parameterLookup.end(),
                               std::pair<int, int>{nameHash, -1});
    return it != m_parameterLookup.end() && it->first == nameHash ? it->second : -1;
}

int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= layerCount())
        return -1;
    const auto& states = m_layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash)
            return static_cast<int>(i);
    return -1;
}

} // namespace Engine
