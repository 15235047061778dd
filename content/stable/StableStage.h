#pragma once
// The stable's stage in the main menu: twelve horses and six riders built from primitives,
// with a camera and a light to show them, and the horses' shared riding variables, which the
// riding scenes use too (by the same names, so they see the same values).

#include "engine/scene/SceneObject.h"
#include "packages/riding/FloatVariable.h"

#include <string>
#include <vector>

namespace Content {

inline constexpr int k_StableHorses = 12;
inline constexpr int k_StableRiders = 6;

/// The four shared variables of horse n (registered on first use).
struct HorseVariables {
    Riding::FloatVariable* speed = nullptr;
    Riding::FloatVariable* speedAnim = nullptr;
    Riding::FloatVariable* stamina = nullptr;
    Riding::FloatVariable* health = nullptr;
};
HorseVariables StableHorseVariables(int n);

struct StableHorse {
    Engine::SceneObject* stage; // "Horse<n>", inactive
    Engine::SceneObject* model; // its model, whose children carry the decorations
    std::string defaultName;
};
struct StableRider {
    Engine::SceneObject* stage; // "Rider<n>", inactive
    std::string title;
};

/// Builds a horse: a model whose eight children are Body, Head, Mane, Tail, Reins,
/// CarriageSaddle, Saddle and Armor (the last five decorations, inactive), in a coat colour.
StableHorse BuildStageHorse(Engine::Transform* parent, int n);
/// "StableStage" with the horses, the riders, a camera and a light.
void BuildStableStage(std::vector<StableHorse>& horses, std::vector<StableRider>& riders);

} // namespace Content
