#pragma once
// One horse of the horse shop, as scene data sets it: the stage object, the default name, the
// model whose children carry the decorations, and the horse's shared riding variables.

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "packages/riding/FloatVariable.h"

#include <string>

struct PlayerCharacters {
    /// The horse on the shop stage; active only while it is the browsed horse.
    Engine::Ref<Engine::SceneObject> PlayerCharacter;
    std::string PlayerNames;
    /// The model. When a decoration below is left empty, it is taken from the model's direct
    /// children: Mane 2, Reins 4, CarriageSaddle 5, Saddle 6, Armor 7.
    Engine::Ref<Engine::SceneObject> Horse;
    Engine::Ref<Engine::SceneObject> Saddle;
    Engine::Ref<Engine::SceneObject> Armor;
    Engine::Ref<Engine::SceneObject> Mane;
    Engine::Ref<Engine::SceneObject> CarriageSaddle;
    Engine::Ref<Engine::SceneObject> Reins;
    // Data assets of the riding package; they live as long as the world.
    Riding::FloatVariable* StaminaVar = nullptr;
    Riding::FloatVariable* HealthVar = nullptr;
    Riding::FloatVariable* SpeedVar = nullptr;
    Riding::FloatVariable* SpeedVarAnim = nullptr;
};
