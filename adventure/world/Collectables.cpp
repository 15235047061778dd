/*
 * A trigger entry on a Collectable plays its feedback and passes it to the Collector on the
 * entering object, which raises the count for that name and then its event. Both save through
 * PersistentDataManager: the Collector its map of counts, the Collectable its active flag.
 */
#include "adventure/world/Collectables.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"

namespace Adventure {

void Collector::OnCollect(Collectable& collectable) {
    if (attachCollectables)
        collectable.transform().SetParent(&transform());
    const std::string& name = collectable.sceneObject().name;
    // A name not yet in the map starts at 0, so its first pickup reports 1.
    const int count = ++collections[name];
    OnCollected.Invoke(name, count);
}

bool Collector::HasCollectableQuantity(const std::string& name, int requiredCount) const {
    auto it = collections.find(name);
    // A name without an entry fails even when requiredCount is 0.
    return it != collections.end() && it->second >= requiredCount;
}

void Collector::SetDataSettings(const std::string& dataTag, PersistenceType type) {
    dataSettings.dataTag = dataTag;
    dataSettings.persistenceType = type;
}

DataPtr Collector::SaveData() const {
    return std::make_shared<Data1<std::map<std::string, int>>>(collections);
}

void Collector::LoadData(const Data& data) {
    // Loading replaces the counts as a whole and raises no OnCollected.
    if (auto* d = DataAs<Data1<std::map<std::string, int>>>(data, *this))
        collections = d->value;
}

void Collector::OnEnable() {
    PersistentDataManager::RegisterPersister(*this);
}

void Collector::OnDisable() {
    PersistentDataManager::UnregisterPersister(*this);
}

void Collectable::OnCreate() {
    if (!collider)
        collider = GetComponent<Engine::Collider>();
    // For its whole life: a collected one is inactive and must still be saved.
    PersistentDataManager::RegisterPersister(*this);
}

void Collectable::OnDestroy() {
    PersistentDataManager::UnregisterPersister(*this);
}

void Collectable::SetDataSettings(const std::string& dataTag, PersistenceType type) {
    dataSettings.dataTag = dataTag;
    dataSettings.persistenceType = type;
}

DataPtr Collectable::SaveData() const {
    return std::make_shared<Data1<bool>>(sceneObject().activeSelf());
}

void Collectable::LoadData(const Data& data) {
    if (auto* d = DataAs<Data1<bool>>(data, *this))
        sceneObject().SetActive(d->value);
}

void Collectable::OnTriggerEnter(Engine::Collider& other) {
    // The layer number picks a bit: layer 3 passes when bit value 8 is set. The default mask of 0
    // lets nothing through.
    if (!(layers & (1u << other.sceneObject().layer)))
        return;
    if (Engine::SceneObject* effect = collectEffect.get())
        effect->SetActive(true);
    if (onCollectAudio)
        if (auto* source = GetComponent<Engine::AudioSource>())
            source->PlayOneShot(onCollectAudio);
    // An object without a Collector still sets off the effect, the sound and the disabling; just
    // the count is skipped.
    if (Collector* collector = other.GetComponent<Collector>())
        collector->OnCollect(*this);
    if (disableOnCollect) {
        // Deactivate first, since the state saved is the active flag.
        sceneObject().SetActive(false);
        PersistentDataManager::SetDirty(*this);
    }
}

} // namespace Adventure
