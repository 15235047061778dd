/*
 * Pays a fixed amount into a borrowed currency whenever a repeating timer fires. Initialize
 * supplies the currency and sets the timer's period, Tick drives it, and the callback ConstantGain
 * pays and reports the balance before and after. Ticks before a timer exists do nothing.
 */
#include "battle/level/CurrencyGainer.h"

#include "engine/platform/Errors.h"

namespace TowerDefense::Economy {

void CurrencyGainer::Initialize(Core::Economy::Currency& currency) {
    m_Currency = &currency;
    SetConstantCurrencyGainRate(constantCurrencyGainRate);
}

void CurrencyGainer::Initialize(Core::Economy::Currency& currency, int32_t addition,
                                float gainRate) {
    // Stored first, because the call below reads the rate back from the field.
    constantCurrencyAddition = addition;
    constantCurrencyGainRate = gainRate;
    Initialize(currency);
}

void CurrencyGainer::SetConstantCurrencyGainRate(float currencyGainRate) {
    constantCurrencyGainRate = currencyGainRate;
    if (currencyGainRate < 0)
        throw Engine::ArgumentOutOfRangeError(
            "Specified argument was out of the range of valid values.", "currencyGainRate");
    // Payments per second become seconds per payment: a rate of 4 gives 0.25.
    const float period = 1.0f / currencyGainRate; // rate 0: an endless period, no income
    // An existing timer is retimed, keeping its callback.
    if (m_GainTimer)
        m_GainTimer->SetTime(period);
    else
        m_GainTimer =
            std::make_unique<Core::Utilities::RepeatingTimer>(period, [this] { ConstantGain(); });
}

void CurrencyGainer::Tick(float deltaTime) {
    if (m_GainTimer)
        m_GainTimer->Tick(deltaTime);
}

void CurrencyGainer::ConstantGain() {
    if (!m_Currency)
        return;
    const int32_t previous = m_Currency->currentCurrency();
    m_Currency->AddCurrency(constantCurrencyAddition);
    currencyChanged.Raise(CurrencyChangeInfo(previous, m_Currency->currentCurrency()));
}

} // namespace TowerDefense::Economy
