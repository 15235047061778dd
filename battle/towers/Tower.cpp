/*
 * Places a tower on its area, swaps the live copy of its current level and frees the cells when it
 * goes. Initialize, upgrades and downgrades all go through SetLevel, which replaces the copy,
 * hands it the tower's mask and alignment, rescales health and sets the affectors to suit the
 * level state. Later state changes reach the affectors through OnLevelStateChanged. Purchase and
 * upgrade costs are read from the templates, while the ordinary sell price comes from the live
 * copy. TowerLevel passes these calls on to its affectors, and TowerLibrary finds tower templates
 * by name.
 */
#include "battle/towers/Tower.h"

#include "battle/health/Damager.h"
#include "battle/level/LevelManager.h"
#include "battle/towers/AttackAffector.h"
#include "battle/towers/TargetRangeWatch.h"

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

#include <cmath>

namespace TowerDefense::Towers {

namespace {
// Every other state, Building included, leaves the affectors off.
bool AffectorsOn(Level::LevelState s) {
    return s == Level::LevelState::SpawningEnemies || s == Level::LevelState::AllEnemiesSpawned;
}
} // namespace

void Tower::OnCreate() {
    Targetable::OnCreate();
    // Attached as it is made: walkers' ranges meeting it later allocate nothing.
    Targetting::TargetRangeWatch::Of(*this);
}

Placement::IPlacementArea* Tower::placementArea() const {
    return dynamic_cast<Placement::IPlacementArea*>(m_PlacementArea.get());
}

// Null for an index out of range, an empty slot or a template without a TowerLevel, so callers
// need only one check.
const TowerLevel* Tower::LevelTemplate(int level) const {
    if (level < 0 || size_t(level) >= levels.size() || !levels[size_t(level)])
        return nullptr;
    return levels[size_t(level)]->InspectComponent<TowerLevel>();
}

int32_t Tower::purchaseCost() const {
    const TowerLevel* first = LevelTemplate(0);
    return first ? first->cost() : 0;
}

Engine::TemplateRef Tower::towerGhostTemplate() const {
    const TowerLevel* level = LevelTemplate(m_CurrentLevel);
    return level ? level->towerGhostTemplate : nullptr;
}

void Tower::Initialize(Placement::IPlacementArea* targetArea, IntVector2 destination) {
    // The area is kept as a component reference and cast back in placementArea(), so an
    // implementation of IPlacementArea has to be an Engine::Component as well.
    m_PlacementArea = dynamic_cast<Engine::Component*>(targetArea);
    m_GridPosition = destination;
    if (targetArea) {
        transform().SetPosition(targetArea->GridToWorld(destination, dimensions));
        transform().SetRotation(targetArea->placementTransform().rotation());
        // Remove clears with the stored grid position and dimensions, so neither may change while
        // the tower stands.
        targetArea->Occupy(destination, dimensions);
    }
    // SetLevel reads the present level state itself; the subscription below only has to bring
    // later changes.
    SetLevel(0);
    if (Level::LevelManager* level = Level::LevelManager::instance())
        m_StateSubscription = level->levelStateChanged.Subscribe(
            [this](Level::LevelState from, Level::LevelState to) {
                OnLevelStateChanged(from, to);
            });
}

void Tower::SetLevel(int level) {
    if (level < 0 || size_t(level) >= levels.size() || !levels[size_t(level)])
        return;
    // Set before ScaleHealth runs, which uses it to recognise level 0.
    m_CurrentLevel = level;
    if (TowerLevel* old = m_CurrentTowerLevel.get())
        Engine::DestroyImmediate(old->sceneObject()); // the old level stops at once
    Engine::SceneObject& copy = levels[size_t(level)]->Instantiate(&transform());
    m_CurrentTowerLevel = copy.GetComponent<TowerLevel>();
    TowerLevel* live = m_CurrentTowerLevel.get();
    if (!live) {
        Engine::Log::Error("[TOWER] Level " + std::to_string(level) + " of " + towerName +
                           " has no TowerLevel");
        return;
    }
    // The affectors get their alignment and mask before they can be switched on at the end of this
    // method.
    live->Initialize(*this, enemyLayerMask, configuration.alignmentProvider());
    ScaleHealth();
    const Level::LevelManager* manager = Level::LevelManager::instance();
    // State events come only on a change, so a level built in the middle of a wave must be
    // switched on here. Without a LevelManager the affectors stay off.
    live->SetAffectorState(manager && AffectorsOn(manager->levelState()));
}

// Carries the share of health over to the new maximum, rounded down: 50 of 100 with a new maximum
// of 75 gives 37.5, so 37.
void Tower::ScaleHealth() {
    TowerLevel* live = m_CurrentTowerLevel.get();
    if (!live)
        return;
    const bool wasAlive = configuration.currentHealth() > 0;
    const float normalised = configuration.normalisedHealth(); // before the new maximum
    configuration.SetMaxHealth(float(live->maxHealth()));
    // Level 0 gets full health, both when first built and when a downgrade returns to it.
    if (m_CurrentLevel == 0) {
        configuration.SetHealth(configuration.maxHealth);
        return;
    }
    float health = std::floor(normalised * configuration.maxHealth);
    // A badly hurt living tower must not come out of an upgrade at 0: that is dead without a
    // death, refusing all damage but never removed.
    if (wasAlive && health < 1)
        health = 1;
    configuration.SetHealth(health);
}

bool Tower::UpgradeTower() {
    if (isAtMaxLevel())
        return false;
    SetLevel(m_CurrentLevel + 1);
    return true;
}

bool Tower::DowngradeTower() {
    if (m_CurrentLevel == 0)
        return false;
    SetLevel(m_CurrentLevel - 1);
    return true;
}

// Accepts any listed level, a lower one too, but refuses every request once the tower is at its
// last level.
bool Tower::UpgradeTowerToLevel(int level) {
    if (level < 0 || size_t(level) >= levels.size() || isAtMaxLevel())
        return false;
    SetLevel(level);
    return true;
}

// -1 also stands for a next level whose template can't be read, which keeps it apart from an
// upgrade that costs 0.
int32_t Tower::GetCostForNextLevel() const {
    if (isAtMaxLevel())
        return -1;
    const TowerLevel* next = LevelTemplate(m_CurrentLevel + 1);
    return next ? next->cost() : -1;
}

int32_t Tower::GetSellLevel(int level) const {
    const Level::LevelManager* manager = Level::LevelManager::instance();
    // The refund adds up the levels from 0 to the one asked for: costs of 100, 50 and 75 give 150
    // for level 1. In other states the argument is ignored and the live level's sell price is
    // returned.
    if (manager && manager->levelState() == Level::LevelState::Building) {
        if (level < 0)
            return 0;
        int64_t total = 0;
        for (int i = 0; i <= level && size_t(i) < levels.size(); ++i)
            if (const TowerLevel* l = LevelTemplate(i))
                total += l->cost();
        // The sum is kept in 64 bits and capped here, so large costs can't overflow the 32-bit
        // result.
        return int32_t(std::min<int64_t>(total, INT32_MAX));
    }
    const TowerLevel* current = m_CurrentTowerLevel.get();
    return current ? current->sell() : 0;
}

void Tower::Remove() {
    if (m_Removed)
        return;
    // Set before the base call, whose removal listeners may reach back to this tower: a nested or
    // later call returns at once and the cells are cleared only once.
    m_Removed = true;
    Targetable::Remove();
    if (Placement::IPlacementArea* area = placementArea())
        area->Clear(m_GridPosition, dimensions);
    Engine::Destroy(sceneObject());
}

void Tower::OnLevelStateChanged(Level::LevelState, Level::LevelState current) {
    if (TowerLevel* live = m_CurrentTowerLevel.get())
        live->SetAffectorState(AffectorsOn(current));
}

void TowerLevel::Initialize(Tower& tower, int32_t enemyMask,
                            const Core::Health::IAlignmentProvider* alignment) {
    mask = enemyMask;
    for (const Engine::Ref<Affectors::Affector>& a : affectors())
        if (Affectors::Affector* affector = a.get())
            affector->Initialize(alignment, mask);
    m_ParentTower = &tower;
}

// The search runs on the first call and its result is kept, so affectors added to the level
// afterwards are not picked up. The entries are references, and callers check each for null.
const std::vector<Engine::Ref<Affectors::Affector>>& TowerLevel::affectors() {
    if (!m_AffectorsFound) {
        std::vector<Affectors::Affector*> found;
        sceneObject().GetComponentsInChildren(found, true);
        for (Affectors::Affector* a : found)
            m_Affectors.emplace_back(a);
        m_AffectorsFound = true;
    }
    return m_Affectors;
}

void TowerLevel::SetAffectorState(bool state) {
    for (const Engine::Ref<Affectors::Affector>& a : affectors())
        if (Affectors::Affector* affector = a.get())
            affector->SetEnabled(state);
}

// Adds damage times fire rate: attack affectors with 5 damage at rate 2 and 3 damage at rate 1
// give 13. Those without a projectile, or whose projectile has no Damager, add nothing.
float TowerLevel::GetTowerDps() {
    float dps = 0;
    for (const Engine::Ref<Affectors::Affector>& a : affectors())
        if (auto* attack = dynamic_cast<Affectors::AttackAffector*>(a.get()))
            if (attack->projectile &&
                attack->projectile->InspectComponent<ActionGameFramework::Health::Damager>())
                dps += attack->GetProjectileDamage() * attack->fireRate;
    return dps;
}

// The pointers belong to this level's affectors and must not be kept across a level change, which
// destroys them.
std::vector<Affectors::ITowerRadiusProvider*> TowerLevel::GetRadiusVisualizers() {
    std::vector<Affectors::ITowerRadiusProvider*> providers;
    for (const Engine::Ref<Affectors::Affector>& a : affectors())
        if (auto* p = dynamic_cast<Affectors::ITowerRadiusProvider*>(a.get()))
            providers.push_back(p);
    return providers;
}

// Does nothing on a level that has not been initialized by a tower.
void TowerLevel::Kill() {
    if (Tower* tower = m_ParentTower.get())
        tower->KillTower();
}

void TowerLevel::Start() {
    // Each level change makes a new copy, so the effect is made again for every level built.
    if (buildEffectTemplate)
        buildEffectTemplate->Instantiate(&transform());
}

namespace Data {
void TowerLibrary::OnAfterLoad() {
    // Cleared first, or a second load would report every tower as a duplicate of itself.
    m_ConfigurationDictionary.clear();
    for (const Engine::TemplateRef& tpl : configurations) {
        const Tower* tower = tpl ? tpl->InspectComponent<Tower>() : nullptr;
        if (!tower)
            continue;
        // emplace leaves an existing entry alone, so the first tower in the list keeps the name.
        if (!m_ConfigurationDictionary.emplace(tower->towerName, tpl).second)
            Engine::Log::Error("[TOWER] Tower library has two towers named " + tower->towerName);
    }
}

// An unknown name gives a null template.
Engine::TemplateRef TowerLibrary::TryGetValue(const std::string& towerName) const {
    auto it = m_ConfigurationDictionary.find(towerName);
    return it == m_ConfigurationDictionary.end() ? nullptr : it->second;
}
} // namespace Data

} // namespace TowerDefense::Towers
