#pragma once
// Trigger hazards. ContactDamager (spikes) hurts a damageable in or below each collider that
// stays in its trigger, aimed away from the hazard; DamageZone (a pool) hurts the damageable on
// each such collider, aimed upwards. Both act every physics step while the contact lasts.

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Adventure {

class ContactDamager : public Engine::Component {
public:
    int amount = 1;
    uint32_t damagedLayers = 0;

protected:
    void OnTriggerStay(Engine::Collider& other) override;
};

class DamageZone : public Engine::Component {
public:
    int damageAmount = 1;
    bool stopCamera = false;

protected:
    void OnTriggerStay(Engine::Collider& other) override;
};

} // namespace Adventure
