/*
 * Carries the state of components across scene loads by way of a map from data tag to record.
 * Registrations, removals and the full load go into one queue that Update drains in order, while
 * saves write to the map at once. Settings are asked of the persister at each save and load, so a
 * tag or type changed after registration takes effect. The static entry points go through
 * Instance(), which finds or makes the manager when there is none.
 */
#include "adventure/world/PersistentDataManager.h"

#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"

#include <algorithm>
#include <cstdio>

namespace Adventure {

const char* ToString(PersistenceType type) {
    switch (type) {
    case PersistenceType::DoNotPersist:
        return "DoNotPersist";
    case PersistenceType::ReadOnly:
        return "ReadOnly";
    case PersistenceType::WriteOnly:
        return "WriteOnly";
    case PersistenceType::ReadWrite:
        break;
    }
    return "ReadWrite";
}

// Spreads 128 random bits over the five groups, then overwrites six of them with the fixed version
// and variant marks of a random (version 4) UUID.
std::string NewGuid() {
    // Its own generator: making tags never moves the game's random sequence.
    static Engine::RandomGenerator generator(0x6A09E667F3BCC908ull);
    uint32_t words[4];
    for (uint32_t& w : words)
        w = generator.NextUInt();
    // 32 digits, 4 hyphens and the terminating zero.
    char text[37];
    // The third group keeps 12 random bits behind a leading 4, and the fourth keeps 14 behind the
    // bits 10, so it starts with 8, 9, a or b: an upper half of 0xFFFF in words[2] prints as bfff.
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%04x%08x", words[0], words[1] >> 16,
                  (words[1] & 0x0FFFu) | 0x4000u, (words[2] >> 16 & 0x3FFFu) | 0x8000u,
                  words[2] & 0xFFFFu, words[3]);
    return text;
}

// Members are initialised in declaration order, so dataTag is already filled when m_Generated
// copies it. Keep dataTag declared first.
DataSettings::DataSettings() : dataTag(NewGuid()), m_Generated(dataTag) {}

std::string DataSettings::ToString() const {
    return dataTag + " " + Adventure::ToString(persistenceType);
}

namespace {
IDataPersister* AsPersister(Engine::Component* c) {
    return dynamic_cast<IDataPersister*>(c);
}
} // namespace

PersistentDataManager& PersistentDataManager::Instance() {
    if (PersistentDataManager* m = s_Instance.get())
        return *m;
    if (PersistentDataManager* found = Engine::FindObjectOfType<PersistentDataManager>()) {
        s_Instance = found;
        return *found;
    }
    Engine::SceneObject& o = Engine::CreateObject("PersistentDataManager");
    auto& manager = o.AddComponent<PersistentDataManager>();
    s_Instance = manager; // before it comes to life, so OnCreate sees itself as the one
    return manager;
}

void PersistentDataManager::OnCreate() {
    // A second manager removes itself and leaves the first one's store and queue untouched.
    if (PersistentDataManager* existing = s_Instance.get(); existing && existing != this) {
        Engine::Destroy(sceneObject());
        return;
    }
    s_Instance = this;
    s_Quitting = false; // a new run of the store (a new world)
    Engine::DontDestroyOnLoad(sceneObject());
}

void PersistentDataManager::OnDestroy() {
    // A duplicate being destroyed fails this test, so it neither drops the manager in use nor
    // marks the run as ending.
    if (s_Instance.get() == this) {
        s_Quitting = true;
        s_Instance.Reset();
    }
}

void PersistentDataManager::Update() {
    // Actions queued while these run wait for the next frame.
    std::vector<std::function<void()>> due;
    // Swapping also empties m_Schedule first, so an action that queues another cannot grow the
    // vector being walked.
    due.swap(m_Schedule);
    for (auto& action : due)
        action();
}

void PersistentDataManager::RegisterPersister(Engine::Component& persister) {
    IDataPersister* p = AsPersister(&persister);
    if (!p)
        return;
    const DataSettings settings = p->GetDataSettings();
    if (settings.dataTag.empty())
        return;
    if (settings.generatedTag() && settings.persistenceType != PersistenceType::DoNotPersist)
        Engine::Log::Warning("[ADVENTURE] " + persister.sceneObject().name +
                             " persists under a generated data tag, which no later load knows; "
                             "its scene should give it one");
    PersistentDataManager& m = Instance();
    // The checks wait until the action runs: a component destroyed in the meantime is dropped, and
    // one registered twice is kept once.
    m.m_Schedule.push_back([&m, ref = Engine::Ref<Engine::Component>(persister)] {
        if (ref && std::find(m.m_DataPersisters.begin(), m.m_DataPersisters.end(), ref) ==
                       m.m_DataPersisters.end())
            m.m_DataPersisters.push_back(ref);
    });
}

void PersistentDataManager::UnregisterPersister(Engine::Component& persister) {
    // Without this test, an object torn down after the manager would make Instance() create a new
    // one.
    if (s_Quitting)
        return;
    PersistentDataManager& m = Instance();
    // Queued behind earlier registrations, so enabling and then disabling within one frame ends
    // with the component out of the set.
    m.m_Schedule.push_back([&m, ref = Engine::Ref<Engine::Component>(persister)] {
        std::erase(m.m_DataPersisters, ref);
    });
}

void PersistentDataManager::Save(IDataPersister& persister) {
    const DataSettings settings = persister.GetDataSettings();
    if (settings.persistenceType == PersistenceType::DoNotPersist ||
        settings.persistenceType == PersistenceType::ReadOnly || settings.dataTag.empty())
        return;
    // A null record leaves whatever was stored under the tag before.
    if (DataPtr data = persister.SaveData())
        m_Store[settings.dataTag] = std::move(data);
}

void PersistentDataManager::SaveAllData() {
    PersistentDataManager& m = Instance();
    // Walks the registered set only: a persister whose registration is still queued is not saved
    // here.
    for (const auto& ref : m.m_DataPersisters)
        if (IDataPersister* p = AsPersister(ref.get()))
            m.Save(*p);
}

// Works for a persister that is not registered too, though Save still honours its persistence type
// and tag.
void PersistentDataManager::SetDirty(Engine::Component& persister) {
    if (IDataPersister* p = AsPersister(&persister))
        Instance().Save(*p);
}

void PersistentDataManager::LoadAllData() {
    PersistentDataManager& m = Instance();
    m.m_Schedule.push_back([&m] { m.LoadAllNow(); });
}

void PersistentDataManager::LoadAllNow() {
    // A persister loading its state may enable or disable objects, which queues (never
    // changes) the set: walking it here is safe.
    for (const auto& ref : m_DataPersisters) {
        IDataPersister* p = AsPersister(ref.get());
        if (!p)
            continue;
        const DataSettings settings = p->GetDataSettings();
        // WriteOnly persisters put records in the store but never get them back.
        if (settings.persistenceType != PersistenceType::ReadOnly &&
            settings.persistenceType != PersistenceType::ReadWrite)
            continue;
        if (settings.dataTag.empty())
            continue;
        auto it = m_Store.find(settings.dataTag);
        if (it != m_Store.end() && it->second)
            p->LoadData(*it->second);
    }
}

void PersistentDataManager::ClearStore() {
    Instance().m_Store.clear();
}

void PersistentDataManager::ClearPersisters() {
    // Stored records and queued actions stay; only the set of registered persisters is emptied.
    Instance().m_DataPersisters.clear();
}

} // namespace Adventure
