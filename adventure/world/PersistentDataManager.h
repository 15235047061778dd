#pragma once
// The in-memory store that carries object state across scene loads within one run of the game.
//
// A persister (a component implementing IDataPersister) registers itself with a data tag; before
// a scene is left its SaveData goes into the store under that tag, after the next scene is
// entered every registered persister whose tag is in the store gets LoadData. Nothing is written
// to disk: a new run starts empty.
//
// Contracts: registrations and removals are queued and run at the manager's next Update, in the
// order they were made (so the new scene's objects are all registered before the queued load
// runs). Persisters are held weakly: one destroyed since it registered is skipped. A record of
// the wrong shape for its reader is skipped with a warning (two persisters sharing a tag with
// different kinds of state).

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Adventure {

enum class PersistenceType { DoNotPersist = 0, ReadOnly = 1, WriteOnly = 2, ReadWrite = 3 };

const char* ToString(PersistenceType type);

/// Where and how a persister keeps its state. The default tag is a fresh identifier (the
/// standard 36-character form), which no later load can know: scene builders author the tags
/// of everything that persists.
struct DataSettings {
    DataSettings();
    std::string dataTag;
    PersistenceType persistenceType = PersistenceType::ReadWrite;

    /// The tag is still the generated one.
    bool generatedTag() const { return dataTag == m_Generated; }
    /// "<tag> <type>".
    std::string ToString() const;

private:
    std::string m_Generated;
};

/// A fresh identifier in its 36-character text form (8-4-4-4-12 hexadecimal digits).
std::string NewGuid();

/// A stored record: the base, and records of one to five values.
struct Data {
    virtual ~Data() = default;
};
template <class T> struct Data1 : Data {
    explicit Data1(T v) : value(std::move(v)) {}
    T value;
};
template <class T0, class T1> struct Data2 : Data {
    Data2(T0 v0, T1 v1) : value0(std::move(v0)), value1(std::move(v1)) {}
    T0 value0;
    T1 value1;
};
template <class T0, class T1, class T2> struct Data3 : Data {
    Data3(T0 v0, T1 v1, T2 v2)
        : value0(std::move(v0)), value1(std::move(v1)), value2(std::move(v2)) {}
    T0 value0;
    T1 value1;
    T2 value2;
};
template <class T0, class T1, class T2, class T3> struct Data4 : Data {
    Data4(T0 v0, T1 v1, T2 v2, T3 v3)
        : value0(std::move(v0)), value1(std::move(v1)), value2(std::move(v2)),
          value3(std::move(v3)) {}
    T0 value0;
    T1 value1;
    T2 value2;
    T3 value3;
};
template <class T0, class T1, class T2, class T3, class T4> struct Data5 : Data {
    Data5(T0 v0, T1 v1, T2 v2, T3 v3, T4 v4)
        : value0(std::move(v0)), value1(std::move(v1)), value2(std::move(v2)),
          value3(std::move(v3)), value4(std::move(v4)) {}
    T0 value0;
    T1 value1;
    T2 value2;
    T3 value3;
    T4 value4;
};

using DataPtr = std::shared_ptr<const Data>;

/// Implemented by components whose state persists.
class IDataPersister {
public:
    virtual ~IDataPersister() = default;
    virtual DataSettings GetDataSettings() const = 0;
    virtual void SetDataSettings(const std::string& dataTag, PersistenceType persistenceType) = 0;
    virtual DataPtr SaveData() const = 0;
    virtual void LoadData(const Data& data) = 0;
};

/// The record as the reader expects it, or null with a warning naming the tag.
template <class D> const D* DataAs(const Data& data, const IDataPersister& reader) {
    const D* typed = dynamic_cast<const D*>(&data);
    if (!typed)
        Engine::Log::Warning("[ADVENTURE] The data stored under " +
                             reader.GetDataSettings().dataTag +
                             " is not of the shape its persister reads; skipped");
    return typed;
}

class PersistentDataManager : public Engine::Component {
public:
    /// The manager in use: the existing one, else one found in the scene, else a new object
    /// "PersistentDataManager" that survives scene loads.
    static PersistentDataManager& Instance();
    static bool quitting() { return s_Quitting; }

    /// `persister` is the component itself (its IDataPersister side is found from it).
    static void RegisterPersister(Engine::Component& persister);
    static void UnregisterPersister(Engine::Component& persister);
    static void SaveAllData();
    /// Queued: runs at the manager's next Update, after the registrations queued before it.
    static void LoadAllData();
    static void ClearPersisters();
    /// Forgets everything saved (a new run of the adventure).
    static void ClearStore();
    /// Saves this persister at once.
    static void SetDirty(Engine::Component& persister);

    size_t persisterCount() const { return m_DataPersisters.size(); }
    size_t storeSize() const { return m_Store.size(); }
    bool Stored(const std::string& dataTag) const { return m_Store.count(dataTag) > 0; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Save(IDataPersister& persister);
    void LoadAllNow();

    std::vector<Engine::Ref<Engine::Component>> m_DataPersisters; // a set, in registration order
    std::map<std::string, DataPtr> m_Store;
    std::vector<std::function<void()>> m_Schedule;
    static inline Engine::Ref<PersistentDataManager> s_Instance;
    static inline bool s_Quitting = false;
};

} // namespace Adventure
