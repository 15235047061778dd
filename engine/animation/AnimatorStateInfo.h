#pragma once
// What the animator reports about a state of one layer: the current state, or the state a
// transition is heading to. Plain data, so tests can fabricate it to drive behaviours directly.

#include <string_view>

#include "engine/animation/AnimatorHash.h"

namespace Engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0; ///< hash of "LayerName.StateName"
    int tagHash = 0;
    float normalizedTime = 0; ///< grows past 1: the integer part counts completed cycles
    float length = 0;         ///< seconds of one cycle at speed 1
    float speed = 1;          ///< the state's own speed
    bool loop = false;

    /// True for the state's short name or its full path.
    bool IsName(std::string_view name) const {
        int hash = StringToHash(name);
        return hash == shortNameHash || hash == fullPathHash;
    }
    bool IsTag(std::string_view tag) const { return StringToHash(tag) == tagHash; }
};

/// The running transition of a layer; all zero when the layer is not in transition.
struct AnimatorTransitionInfo {
    float normalizedTime = 0; ///< progress 0..1 of the blend
    float duration = 0;       ///< seconds, or source-state cycles when !hasFixedDuration
    bool hasFixedDuration = true;
    bool anyState = false; ///< started by an any-state transition
};

} // namespace Engine
