#pragma once
// Puts on a horse model the decorations bought in the horse shop: on its first frame each piece
// is active exactly when its key ("Saddle", "Armor", "Mane", "CarriageSaddle", "Reins" followed
// by HorseNumber) holds 1.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>

class GetHorseItems : public Engine::Component {
public:
    // Scene data.
    std::int32_t HorseNumber = 0;
    Engine::Ref<Engine::SceneObject> Saddle;
    Engine::Ref<Engine::SceneObject> Armor;
    Engine::Ref<Engine::SceneObject> Mane;
    Engine::Ref<Engine::SceneObject> Carriage;
    Engine::Ref<Engine::SceneObject> Reins;

protected:
    void Start() override;
};
