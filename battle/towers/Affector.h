#pragma once
// A tower level's behaviour: attack, slow or income. Tower levels hand their affectors the
// tower's side and enemy mask, and switch them on and off with the level state.

#include "battle/health/Alignment.h"
#include "battle/towers/Targetter.h"

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <string>

namespace TowerDefense::Affectors {

class Affector : public Engine::Component {
public:
    std::string description;
    const Core::Health::IAlignmentProvider* alignment = nullptr;
    int32_t enemyMask = -1;

    virtual void Initialize(const Core::Health::IAlignmentProvider* newAlignment, int32_t mask);
    void Initialize(const Core::Health::IAlignmentProvider* newAlignment) {
        Initialize(newAlignment, -1);
    }

protected:
    Affector() = default;
};

/// What the HUD draws a range circle from.
class ITowerRadiusProvider {
public:
    virtual ~ITowerRadiusProvider() = default;
    virtual float effectRadius() const = 0;
    virtual Engine::Color effectColor() const = 0;
    virtual Targetting::Targetter* targetter() const = 0;
};

} // namespace TowerDefense::Affectors
