/*
 * Runs a horse's hunger, thirst and sleepiness frame by frame: Update shows them on the sliders,
 * warns of low ones, may drain health, and then changes them by the current state. Feed, Water and
 * Rest only switch that state and pay experience through Care; the refill comes from later Update
 * calls. A high value means the need is well met.
 */
#include "stable/HorseManager.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace {
float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : v > hi ? hi : v;
}
void Show(const Engine::Ref<Engine::UI::Slider>& slider, float value) {
    if (slider)
        slider->SetValue(value);
}
} // namespace

void HorseManager::Care(HorseStates state) {
    // Set before the experience check, so care works without an experience system.
    currentState = state;
    if (InfiniteLevelUpSystem* xp = xpSystem.get())
        xp->AddXP(k_CareXP);
    else
        Engine::Log::Warning("[HORSE] No experience system: the care action pays nothing");
}

void HorseManager::Feed() {
    Care(HorseStates::Eating);
}
void HorseManager::Water() {
    Care(HorseStates::Drinking);
}
void HorseManager::Rest() {
    Care(HorseStates::Sleeping);
}

void HorseManager::Consumtion() {
    // Scaling by frame time makes the loss per second independent of the frame rate.
    const float drain = decreaseRate * Engine::Time::deltaTime();
    hunger = Clamp(hunger - drain, 0, k_Full);
    thirst = Clamp(thirst - drain, 0, k_Full);
    sleepiness = Clamp(sleepiness - drain, 0, k_Full);
}

void HorseManager::DrainHealth(float dt) {
    Riding::Stat* health = stats ? stats->GetStat("Health") : nullptr;
    if (!health) {
        // DrainHealth can run every frame, so the flag keeps this warning to one.
        if (!m_WarnedNoHealth)
            Engine::Log::Warning("[HORSE] The horse has no Health stat to drain");
        m_WarnedNoHealth = true;
        return;
    }
    health->value = Clamp(health->value - healthDecreaseRate * dt, 0, k_Full);
}

void HorseManager::Update() {
    const float dt = Engine::Time::deltaTime();
    Show(hungerSlider, hunger);
    Show(thirstSlider, thirst);
    Show(sleepinessSlider, sleepiness);

    if (hunger <= k_Low)
        Engine::Log::Warning("Horse is very hungry!");
    if (thirst <= k_Low)
        Engine::Log::Warning("Horse is very thirsty!");
    if (sleepiness <= k_Low)
        Engine::Log::Warning("Horse is very sleepy!");

    if (hunger <= 0 || thirst < k_Low || sleepiness <= 0)
        DrainHealth(dt);

    // Refills at five times increaseRate: a rate of 2 over a 0.02 s frame adds 0.2.
    const float refill = increaseRate * dt * 5;
    switch (currentState) {
    case HorseStates::Idle:
    case HorseStates::Walking:
    case HorseStates::Running:
        Consumtion();
        break;
    // A caring state raises its own need and skips Consumtion, so the other two hold still
    // meanwhile.
    case HorseStates::Eating:
        hunger = Clamp(hunger + refill, 0, k_Full);
        break;
    case HorseStates::Drinking:
        thirst = Clamp(thirst + refill, 0, k_Full);
        break;
    case HorseStates::Sleeping:
        sleepiness = Clamp(sleepiness + refill, 0, k_Full);
        break;
    }
}
