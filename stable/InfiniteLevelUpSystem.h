#pragma once
// Experience and levels without a top level: level L needs baseXPRequired × xpIncreaseFactor^(L-1)
// experience (rounded to the nearest integer, halves to even). One large gain can raise several
// levels; each level-up logs "Level Up! New level: <n>".
//
// Contract: a requirement is at least 1 and saturates at the int32 range, so no data can make
// the level check loop for ever. Nothing is stored: a scene load starts afresh.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

#include <cstdint>

class InfiniteLevelUpSystem : public Engine::Component {
public:
    // Scene data.
    std::int32_t currentLevel = 1;
    std::int32_t currentXP = 0;
    std::int32_t baseXPRequired = 100;
    float xpIncreaseFactor = 1.2f;
    Engine::Ref<Engine::UI::Slider> currentXpSlider;
    Engine::Ref<Engine::UI::Label> xpText;

    void AddXP(std::int32_t xpAmount);
    /// The experience level `level` needs.
    std::int32_t RequiredXP(std::int32_t level) const;

protected:
    void Start() override;

private:
    void LevelUp();
    void UpdateDisplay();
};
