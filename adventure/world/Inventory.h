#pragma once
// The heroine's inventory of named items, the checker that tests it for a list of items, and the
// pickups that add to it.
//
// The pickups persist their collected state (a collected key stays collected when its zone is
// entered again in the same run). The inventory persists too, when its scene gives it a data
// tag: without that a key picked up before leaving a zone would be gone from both the zone and
// the inventory when she comes back.

#include "adventure/world/PersistentDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Events.h"

#include <set>
#include <string>
#include <vector>

namespace Adventure {

class InventoryController : public Engine::Component, public IDataPersister {
public:
    struct InventoryEvent {
        std::string key;
        Engine::BoundEvent<> OnAdd, OnRemove;
    };
    std::vector<InventoryEvent> inventoryEvents;
    std::set<std::string> inventoryItems;
    /// Does not persist unless its scene says so.
    DataSettings dataSettings = [] {
        DataSettings s;
        s.persistenceType = PersistenceType::DoNotPersist;
        return s;
    }();

    void AddItem(const std::string& key);
    void RemoveItem(const std::string& key);
    bool HasItem(const std::string& key) const { return inventoryItems.count(key) > 0; }
    /// Empties it without events.
    void Clear() { inventoryItems.clear(); }

    DataSettings GetDataSettings() const override { return dataSettings; }
    void SetDataSettings(const std::string& dataTag, PersistenceType type) override;
    DataPtr SaveData() const override;
    void LoadData(const Data& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    InventoryEvent* EventFor(const std::string& key);
};

/// A list of items with the two events its test raises.
struct InventoryChecker {
    std::vector<std::string> inventoryItems;
    Engine::BoundEvent<> OnHasItem, OnDoesNotHaveItem;

    /// No inventory fails without an event; all items held raises OnHasItem, else
    /// OnDoesNotHaveItem. An empty list passes.
    bool CheckInventory(InventoryController* inventory);
};

/// A pickup: an object on `layers` entering its trigger gets `inventoryKey`.
class InventoryItem : public Engine::Component, public IDataPersister {
public:
    std::string inventoryKey;
    uint32_t layers = 0;
    bool disableOnEnter = false;
    Engine::Ref<Engine::Collider> collider;
    Engine::AudioClipPtr clip;
    DataSettings dataSettings;
    /// Raised when an inventory took the item (feedback: a message, a sparkle).
    Engine::BoundEvent<> OnCollected;

    /// Saves its state now.
    void Save() { PersistentDataManager::SetDirty(*this); }

    DataSettings GetDataSettings() const override { return dataSettings; }
    void SetDataSettings(const std::string& dataTag, PersistenceType type) override;
    /// Whether its object is active (`Data1<bool>`).
    DataPtr SaveData() const override;
    void LoadData(const Data& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Adventure
