#pragma once
// A float shared by every scene that refers to it: the horse's speed, animation speed, stamina
// and health values that the stable writes and the riding scenes read. One instance per world
// and name (a data asset), so a write is seen at once by every holder.
//
// The value survives a restart: the package keeps it in the preference store under its own key
// ("Riding." followed by the asset name), because the stable writes these values only at its
// first opening and on upgrades, and a paid upgrade must still count after the game starts
// again. Until the first write the value is `initialValue`.
//
// Contract: SetValue refuses values that are not finite (logged; the value stays).

#include "engine/scene/DataAsset.h"

#include <string>

namespace Riding {

class FloatVariable : public Engine::DataAsset {
public:
    static constexpr const char* k_KeyPrefix = "Riding.";

    explicit FloatVariable(float initial = 0) : initialValue(initial) {}

    /// The value before anything was ever stored.
    float initialValue;

    float value() const { return m_Value; }
    void SetValue(float value);
    /// The preference key that keeps the value.
    std::string storageKey() const { return k_KeyPrefix + assetName(); }

    /// Registers a variable asset under `name` starting at `initial`.
    static void Register(const std::string& name, float initial);
    /// The world's variable of that name, or null (logged) when none is registered.
    static FloatVariable* Get(const std::string& name);

    void OnAfterLoad() override;

private:
    float m_Value = 0;
};

} // namespace Riding
