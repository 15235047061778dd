#pragma once
// Named objectives with counts ("Crystals", 3). Completing one counts it up; at its required
// count it is complete. Whenever every objective is complete after a CompleteObjective call
// (also with none at all), OnAllObjectivesComplete is raised again.
//
// The list is kept sorted by name: case-insensitive first, then by case, so the order is the
// same on every machine. The counts persist when the scene gives the controller a data tag.

#include "adventure/world/PersistentDataManager.h"
#include "engine/scene/Events.h"

#include <string>
#include <vector>

namespace Adventure {

class ScenarioController : public Engine::Component, public IDataPersister {
public:
    struct Objective {
        std::string name;
        int requiredCount = 1;
        bool completed = false;
        int currentCount = 0;
        bool eventFired = false;
        Engine::BoundEvent<> OnComplete, OnProgress;
    };

    Engine::BoundEvent<> OnAllObjectivesComplete;
    DataSettings dataSettings = [] {
        DataSettings s;
        s.persistenceType = PersistenceType::DoNotPersist;
        return s;
    }();

    /// False when an objective of that name exists.
    bool AddObjective(const std::string& name, int requiredCount);
    void RemoveObjective(const std::string& name);
    std::vector<Objective> GetAllObjectives() const { return m_Objectives; }
    /// The objective of that name (for wiring its events), or null.
    Objective* FindObjective(const std::string& name);
    void CompleteObjective(const std::string& name);

    /// The order of the list: case-insensitive, then upper case before lower.
    static bool NameOrder(const std::string& a, const std::string& b);

    DataSettings GetDataSettings() const override { return dataSettings; }
    void SetDataSettings(const std::string& dataTag, PersistenceType type) override;
    DataPtr SaveData() const override;
    void LoadData(const Data& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Progress {
        std::string name;
        int currentCount;
        bool completed, eventFired;
    };
    std::vector<Objective> m_Objectives;
};

} // namespace Adventure
