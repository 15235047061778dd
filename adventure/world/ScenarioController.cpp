/*
 * Counts progress towards named objectives and raises events as they advance, complete, and are
 * all complete. Names are unique and act as the key throughout: for lookup, for sorting and for
 * matching saved progress to objectives. The component registers with PersistentDataManager while
 * enabled, which calls SaveData and LoadData around scene changes.
 */
#include "adventure/world/ScenarioController.h"

#include <algorithm>
#include <cctype>

namespace Adventure {

// Compares without case in both directions, and lets case decide only when neither name comes
// first. "apple" and "Banana" are settled by a before b; "Apple" and "apple" tie, and the plain
// comparison then puts "Apple" first.
bool ScenarioController::NameOrder(const std::string& a, const std::string& b) {
    // Taking unsigned char keeps the argument in the range std::tolower accepts.
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    const bool less = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
    const bool greater = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(),
        [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
    if (less || greater)
        return less;
    return a < b; // equal but for case: upper case first
}

bool ScenarioController::AddObjective(const std::string& name, int requiredCount) {
    if (FindObjective(name))
        return false;
    Objective o;
    o.name = name;
    o.requiredCount = requiredCount;
    m_Objectives.push_back(std::move(o));
    // Sorting moves elements, so pointers from an earlier FindObjective must not be used after an
    // add.
    std::stable_sort(
        m_Objectives.begin(), m_Objectives.end(),
        [](const Objective& x, const Objective& y) { return NameOrder(x.name, y.name); });
    return true;
}

void ScenarioController::RemoveObjective(const std::string& name) {
    auto it = std::find_if(m_Objectives.begin(), m_Objectives.end(),
                           [&](const Objective& o) { return o.name == name; });
    if (it != m_Objectives.end())
        m_Objectives.erase(it);
}

// The pointer refers into the vector and holds only until an objective is added or removed.
ScenarioController::Objective* ScenarioController::FindObjective(const std::string& name) {
    auto it = std::find_if(m_Objectives.begin(), m_Objectives.end(),
                           [&](const Objective& o) { return o.name == name; });
    return it == m_Objectives.end() ? nullptr : &*it;
}

// With a required count of 3, the first two calls raise OnProgress and the third raises
// OnComplete. A fourth still counts up to 4 but raises neither.
void ScenarioController::CompleteObjective(const std::string& name) {
    // By index: a listener may add or remove objectives.
    for (size_t i = 0; i < m_Objectives.size(); ++i) {
        if (m_Objectives[i].name != name)
            continue;
        Objective& o = m_Objectives[i];
        o.currentCount += 1;
        if (o.currentCount < o.requiredCount) {
            // Invoked through a copy, because a listener that changes the list could move or
            // destroy the objective that owns the event.
            Engine::BoundEvent<> progress = o.OnProgress;
            progress.Invoke();
        } else {
            o.completed = true;
            if (!o.eventFired) {
                // Set before the event goes out, so a listener that completes the same objective
                // again does not raise it twice.
                o.eventFired = true;
                Engine::BoundEvent<> complete = o.OnComplete;
                complete.Invoke();
            }
        }
    }
    // Checked after every call, including one whose name matched nothing.
    if (std::all_of(m_Objectives.begin(), m_Objectives.end(),
                    [](const Objective& o) { return o.completed; }))
        OnAllObjectivesComplete.Invoke();
}

void ScenarioController::SetDataSettings(const std::string& dataTag, PersistenceType type) {
    dataSettings.dataTag = dataTag;
    dataSettings.persistenceType = type;
}

DataPtr ScenarioController::SaveData() const {
    std::vector<Progress> progress;
    // Required counts and event listeners are left out: they belong to the objectives already set
    // up when the record is loaded.
    for (const Objective& o : m_Objectives)
        progress.push_back({o.name, o.currentCount, o.completed, o.eventFired});
    return std::make_shared<Data1<std::vector<Progress>>>(std::move(progress));
}

void ScenarioController::LoadData(const Data& data) {
    auto* d = DataAs<Data1<std::vector<Progress>>>(data, *this);
    if (!d)
        return;
    // Matching is by name, so order does not matter. Progress for an unknown name is dropped, and
    // objectives absent from the record keep their counts. No events are raised, and a restored
    // eventFired keeps OnComplete from being raised a second time.
    for (const Progress& p : d->value)
        if (Objective* o = FindObjective(p.name)) {
            o->currentCount = p.currentCount;
            o->completed = p.completed;
            o->eventFired = p.eventFired;
        }
}

void ScenarioController::OnEnable() {
    // Registers whatever the persistence type is; under the default DoNotPersist the manager skips
    // it when saving and loading.
    PersistentDataManager::RegisterPersister(*this);
}

void ScenarioController::OnDisable() {
    PersistentDataManager::UnregisterPersister(*this);
}

} // namespace Adventure
