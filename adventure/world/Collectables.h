#pragma once
// Named pickups with counts: an object on `layers` entering a collectable's trigger shows its
// effect, plays its sound, and hands it to the object's Collector, which counts pickups by the
// collectable's object name.
//
// Both persist when their scene gives them a data tag: a collected crystal stays collected,
// and the heroine's counts come with her into the next zone.

#include "adventure/world/PersistentDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Events.h"

#include <map>
#include <string>

namespace Adventure {

class Collectable;

class Collector : public Engine::Component, public IDataPersister {
public:
    bool attachCollectables = false;
    std::map<std::string, int> collections;
    DataSettings dataSettings = [] {
        DataSettings s;
        s.persistenceType = PersistenceType::DoNotPersist;
        return s;
    }();
    /// Raised after each pickup with the name collected and its new count.
    Engine::BoundEvent<const std::string&, int> OnCollected;

    virtual void OnCollect(Collectable& collectable);
    bool HasCollectable(const std::string& name) const { return collections.count(name) > 0; }
    bool HasCollectableQuantity(const std::string& name, int requiredCount) const;

    DataSettings GetDataSettings() const override { return dataSettings; }
    void SetDataSettings(const std::string& dataTag, PersistenceType type) override;
    DataPtr SaveData() const override;
    void LoadData(const Data& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class Collectable : public Engine::Component, public IDataPersister {
public:
    Engine::Ref<Engine::Collider> collider;
    uint32_t layers = 0;
    Engine::Ref<Engine::SceneObject> collectEffect;
    Engine::AudioClipPtr onCollectAudio;
    bool disableOnCollect = false;
    DataSettings dataSettings = [] {
        DataSettings s;
        s.persistenceType = PersistenceType::DoNotPersist;
        return s;
    }();

    DataSettings GetDataSettings() const override { return dataSettings; }
    void SetDataSettings(const std::string& dataTag, PersistenceType type) override;
    /// Whether its object is active (`Data1<bool>`).
    DataPtr SaveData() const override;
    void LoadData(const Data& data) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Adventure
