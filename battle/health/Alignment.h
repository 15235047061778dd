#pragma once
// Sides of the battle. Damage is applied only when the damager's side may harm the target's.
// Alignments are one-directional: A harms B only when B is among A's opponents.

#include "engine/scene/DataAsset.h"

#include <vector>

namespace Core::Health {

class IAlignmentProvider {
public:
    virtual ~IAlignmentProvider() = default;
    /// True when this side may harm `other`; anything may harm a side that is absent.
    virtual bool CanHarm(const IAlignmentProvider* other) const = 0;
};

/// A side listing the sides it may harm.
class SimpleAlignment : public Engine::DataAsset, public IAlignmentProvider {
public:
    /// Compared by identity; data assets live as long as their world.
    std::vector<const SimpleAlignment*> opponents;

    bool CanHarm(const IAlignmentProvider* other) const override;
};

/// A reference to a data asset that provides an alignment; empty reads as none.
class SerializableIAlignmentProvider {
public:
    SerializableIAlignmentProvider() = default;
    SerializableIAlignmentProvider(const IAlignmentProvider* provider) : m_Provider(provider) {}

    const IAlignmentProvider* get() const { return m_Provider; }
    explicit operator bool() const { return m_Provider != nullptr; }

private:
    const IAlignmentProvider* m_Provider = nullptr;
};

} // namespace Core::Health
