/*
 * Keeps a set of item keys and raises the events bound to a key when the set really changes. A
 * pickup's trigger adds its key to the InventoryController on the entering object, and a checker
 * tests its list against the same set. Restored items also pass through AddItem, so gameplay and
 * loading share one path.
 */
#include "adventure/world/Inventory.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Adventure {

// The first entry with the key wins. Null means the item has no events, which callers accept. The
// pointer leads into the vector, so don't keep it across changes to inventoryEvents.
InventoryController::InventoryEvent* InventoryController::EventFor(const std::string& key) {
    auto it = std::find_if(inventoryEvents.begin(), inventoryEvents.end(),
                           [&](const InventoryEvent& e) { return e.key == key; });
    return it == inventoryEvents.end() ? nullptr : &*it;
}

void InventoryController::AddItem(const std::string& key) {
    // A key is held once at most; adding it again raises no second OnAdd.
    if (HasItem(key))
        return;
    // Held before the event, so a listener that shows the inventory sees the new item.
    inventoryItems.insert(key);
    if (InventoryEvent* e = EventFor(key))
        e->OnAdd.Invoke();
}

void InventoryController::RemoveItem(const std::string& key) {
    if (!HasItem(key))
        return;
    // Erased before the event, so a listener that asks HasItem gets false.
    inventoryItems.erase(key);
    if (InventoryEvent* e = EventFor(key))
        e->OnRemove.Invoke();
}

void InventoryController::SetDataSettings(const std::string& dataTag, PersistenceType type) {
    dataSettings.dataTag = dataTag;
    dataSettings.persistenceType = type;
}

DataPtr InventoryController::SaveData() const {
    return std::make_shared<Data1<std::set<std::string>>>(inventoryItems);
}

void InventoryController::LoadData(const Data& data) {
    // Loading merges rather than replaces: with "a" held and "a" and "b" saved, only "b" raises
    // OnAdd, and items missing from the save stay.
    if (auto* d = DataAs<Data1<std::set<std::string>>>(data, *this))
        for (const std::string& key : d->value)
            AddItem(key); // through the events, so what shows the items follows
}

void InventoryController::OnEnable() {
    PersistentDataManager::RegisterPersister(*this);
}

void InventoryController::OnDisable() {
    PersistentDataManager::UnregisterPersister(*this);
}

bool InventoryChecker::CheckInventory(InventoryController* inventory) {
    if (!inventory)
        return false;
    // Items have no quantity, so a key listed twice asks for no more than one.
    const bool all = std::all_of(inventoryItems.begin(), inventoryItems.end(),
                                 [&](const std::string& key) { return inventory->HasItem(key); });
    if (all)
        OnHasItem.Invoke();
    else
        OnDoesNotHaveItem.Invoke();
    return all;
}

void InventoryItem::SetDataSettings(const std::string& dataTag, PersistenceType type) {
    dataSettings.dataTag = dataTag;
    dataSettings.persistenceType = type;
}

DataPtr InventoryItem::SaveData() const {
    return std::make_shared<Data1<bool>>(sceneObject().activeSelf());
}

void InventoryItem::LoadData(const Data& data) {
    if (auto* d = DataAs<Data1<bool>>(data, *this))
        sceneObject().SetActive(d->value);
}

void InventoryItem::OnEnable() {
    // A collider assigned beforehand is kept; the lookup fills in only an empty reference.
    if (!collider)
        collider = GetComponent<Engine::Collider>();
    PersistentDataManager::RegisterPersister(*this);
}

void InventoryItem::OnDisable() {
    PersistentDataManager::UnregisterPersister(*this);
}

void InventoryItem::OnTriggerEnter(Engine::Collider& other) {
    if (!(layers & (1u << other.sceneObject().layer)))
        return;
    // Something on the layer without an inventory (a pushed crate) leaves the item where it is.
    InventoryController* inventory = other.GetComponent<InventoryController>();
    if (!inventory)
        return;
    // If the key is already held AddItem does nothing, yet OnCollected still fires and the pickup
    // is still used up.
    inventory->AddItem(inventoryKey);
    OnCollected.Invoke();
    if (disableOnEnter) {
        // Must come before Save, which records the active flag; saved the other way round, the
        // item would return on load.
        sceneObject().SetActive(false);
        Save();
    }
    // Played at a position rather than through a source on this object, which may have just been
    // deactivated.
    if (clip)
        Engine::AudioSource::PlayClipAtPoint(clip, transform().position());
}

} // namespace Adventure
