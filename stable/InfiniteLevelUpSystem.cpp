/*
 * Turns gained experience into levels and mirrors the result on a slider and a label. AddXP adds
 * the gain, then calls LevelUp until the remainder is below what RequiredXP asks for the current
 * level. currentXP therefore counts progress within the level, not a lifetime total.
 */
#include "stable/InfiniteLevelUpSystem.h"

#include "core/SaturatingMath.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <limits>
#include <string>

std::int32_t InfiniteLevelUpSystem::RequiredXP(std::int32_t level) const {
    const float exact = static_cast<float>(baseXPRequired) *
                        std::pow(xpIncreaseFactor, static_cast<float>(level - 1));
    // An overflow to positive infinity becomes the largest int32; NaN and negative infinity become
    // 1.
    if (!std::isfinite(exact))
        return exact > 0 ? std::numeric_limits<std::int32_t>::max() : 1;
    // Half to even, whatever the floating-point rounding mode.
    const double floor = std::floor(static_cast<double>(exact));
    const double fraction = static_cast<double>(exact) - floor;
    double rounded = fraction > 0.5 ? floor + 1 : floor;
    if (fraction == 0.5)
        rounded = std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
    // Pinned before the cast, because converting a double outside the int32 range is undefined
    // behaviour.
    const double pinned =
        std::clamp(rounded, 1.0, double(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(pinned);
}

void InfiniteLevelUpSystem::Start() {
    UpdateDisplay();
}

void InfiniteLevelUpSystem::AddXP(std::int32_t xpAmount) {
    currentXP = Core::Utilities::SaturateToInt32(std::int64_t{currentXP} + xpAmount);
    while (currentXP >= RequiredXP(currentLevel) &&
           currentLevel < std::numeric_limits<std::int32_t>::max())
        LevelUp();
    UpdateDisplay();
}

void InfiniteLevelUpSystem::LevelUp() {
    // Paid before the level rises, at the old level's price. With the defaults, 250 XP at level 1
    // pays 100, then 120, and stops at level 3 with 30.
    currentXP -= RequiredXP(currentLevel);
    ++currentLevel;
    UpdateDisplay();
    Engine::Log::Info("Level Up! New level: " + std::to_string(currentLevel));
}

void InfiniteLevelUpSystem::UpdateDisplay() {
    if (Engine::UI::Slider* slider = currentXpSlider.get()) {
        slider->SetRange(0, static_cast<float>(RequiredXP(currentLevel)));
        slider->SetValue(static_cast<float>(currentXP));
    }
    if (xpText)
        xpText->text = std::to_string(currentLevel);
}
