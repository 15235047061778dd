#pragma once
// The stable's stage in the main menu: twelve horses and six riders built from primitives,
// with a camera and a light to show them, and the horses' shared riding variables, which the
// riding scenes use too (by the same names, so they see the same values).

#include "content/horse/HorseLooks.h"
#include "content/horse/HorseVariables.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace Content {

inline constexpr int k_StableHorses = Horse::k_HorseCount;
inline constexpr int k_StableRiders = Horse::k_RiderCount;

struct StableHorse {
    Engine::SceneObject* stage; // "Horse<n>", inactive
    Engine::SceneObject* model; // its model, whose children carry the decorations
    std::string defaultName;
};
struct StableRider {
    Engine::SceneObject* stage; // "Rider<n>", inactive
    std::string title;
};

/// Keeps the stable's riders (the children of its object) in the saddle of whichever horse is
/// shown, facing its head: the horses differ in build, and the shown one idles.
class SaddleSeat : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> models; // each horse's model
    /// Moves the seat onto the first shown horse now (nowhere when none is shown).
    void Seat();

protected:
    void LateUpdate() override { Seat(); }
};

/// Builds a horse with the shared builder (content/horse), side on to the stage camera; its
/// model's first eight children are Body, Head, Mane, Tail, Reins, CarriageSaddle, Saddle and
/// Armor (the last five decorations, inactive). It idles through its gait animator.
StableHorse BuildStageHorse(Engine::Transform* parent, int n);
/// "StableStage" with the horses, the riders, a camera and a light.
void BuildStableStage(std::vector<StableHorse>& horses, std::vector<StableRider>& riders);

} // namespace Content
