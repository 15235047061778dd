#pragma once
// The level's steady income: constantCurrencyAddition every 1 / constantCurrencyGainRate
// seconds of the time it is ticked, at most once per tick. A rate of 0 never pays.

#include "core/Currency.h"
#include "core/CurrencyChangeInfo.h"
#include "core/Timer.h"

#include "engine/scene/Events.h"

#include <memory>

namespace TowerDefense::Economy {

class CurrencyGainer {
public:
    int32_t constantCurrencyAddition = 1;
    float constantCurrencyGainRate = 1;

    Engine::Event<const CurrencyChangeInfo&> currencyChanged;

    Core::Economy::Currency* currency() const { return m_Currency; }

    /// Takes the currency and sets the gain rate from constantCurrencyGainRate.
    void Initialize(Core::Economy::Currency& currency);
    void Initialize(Core::Economy::Currency& currency, int32_t addition, float gainRate);
    /// Throws ArgumentOutOfRangeError ("currencyGainRate") for a negative rate, after storing it.
    void SetConstantCurrencyGainRate(float currencyGainRate);
    void Tick(float deltaTime);

private:
    void ConstantGain();

    Core::Economy::Currency* m_Currency = nullptr; // owned by the level manager, which owns this
    std::unique_ptr<Core::Utilities::RepeatingTimer> m_GainTimer;
};

} // namespace TowerDefense::Economy
