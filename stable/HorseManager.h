#pragma once
// Horse care of the ridden horse: hunger, thirst and sleepiness on a 0-100 scale (100 = fully
// satisfied) drain while the horse is idle or moving and refill while it eats, drinks or
// sleeps; while a need is critical the horse's "Health" stat drains. Each care action pays 10
// experience.
//
// Contract, per frame (dt = scaled frame time):
// 1. the sliders show the needs as they stood before this frame;
// 2. a warning per need at or below 10 ("Horse is very hungry!", "... thirsty!", "... sleepy!");
// 3. hunger <= 0, thirst < 10 or sleepiness <= 0 drains Health by healthDecreaseRate × dt once,
//    kept within [0, 100];
// 4. Idle/Walking/Running drain every need by decreaseRate × dt; Eating/Drinking/Sleeping refill
//    that one need by 5 × increaseRate × dt and leave the other two as they are.
// Needs stay within [0, 100]. A holder without a "Health" stat and a missing experience system
// are warned about once and skipped.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "packages/riding/FloatVariable.h"
#include "packages/riding/HorseStats.h"
#include "stable/HorseStates.h"
#include "stable/InfiniteLevelUpSystem.h"

class HorseManager : public Engine::Component {
public:
    static constexpr float k_Full = 100;
    static constexpr float k_Low = 10;
    static constexpr std::int32_t k_CareXP = 10;

    // Scene data.
    HorseStates currentState = HorseStates::Idle;
    Engine::Ref<Engine::UI::Slider> hungerSlider;
    Engine::Ref<Engine::UI::Slider> thirstSlider;
    Engine::Ref<Engine::UI::Slider> sleepinessSlider;
    Riding::FloatVariable* healthSlider = nullptr; // kept for scene data; not driven
    Engine::Ref<Riding::HorseStats> stats;
    Engine::Ref<InfiniteLevelUpSystem> xpSystem;

    float hunger = k_Full;
    float thirst = k_Full;
    float sleepiness = k_Full;
    float decreaseRate = 0.3f;
    float increaseRate = 1;
    float healthDecreaseRate = 0.5f;

    void Feed();
    void Water();
    void Rest();
    void ChangeToIdle() { currentState = HorseStates::Idle; }
    /// One frame of draining.
    void Consumtion();

protected:
    void Update() override;

private:
    void Care(HorseStates state);
    void DrainHealth(float dt);
    bool m_WarnedNoHealth = false;
};
