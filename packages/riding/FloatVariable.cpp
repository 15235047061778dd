/*
 * Keeps a float in memory and in the preference store: read once on load, written through on every
 * accepted change.
 */
#include "packages/riding/FloatVariable.h"

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

#include <cmath>

namespace Riding {

void FloatVariable::OnAfterLoad() {
    m_Value = Engine::Prefs().GetFloat(storageKey(), initialValue);
    if (!std::isfinite(m_Value)) {
        Engine::Log::Warning("[RIDING] Stored value of " + assetName() + " is not a number");
        // Only the memory copy is replaced; the stored value stays until the next SetValue().
        m_Value = initialValue;
    }
}

void FloatVariable::SetValue(float value) {
    if (!std::isfinite(value)) {
        Engine::Log::Error("[RIDING] Refused a value that is not finite for " + assetName());
        return;
    }
    m_Value = value;
    Engine::Prefs().SetFloat(storageKey(), value);
}

void FloatVariable::Register(const std::string& name, float initial) {
    // Captures initial by value, since the factory may run after Register() has returned.
    Engine::DataAssetRegistry::Register(
        name, [initial] { return std::unique_ptr<Engine::DataAsset>(new FloatVariable(initial)); });
}

FloatVariable* FloatVariable::Get(const std::string& name) {
    return Engine::DataAssets::Get<FloatVariable>(name);
}

} // namespace Riding
