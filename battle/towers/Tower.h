#pragma once
// A tower: a targetable on a placement area with a list of levels. Each level change replaces
// the live level copy; its affectors work only while enemies are spawned or alive.

#include "battle/health/Targetable.h"
#include "battle/level/LevelState.h"
#include "battle/placement/IPlacementArea.h"
#include "battle/towers/TowerLevel.h"

#include "engine/scene/DataAsset.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace TowerDefense::Towers {

using Core::Utilities::IntVector2;

class Tower : public ActionGameFramework::Health::Targetable {
public:
    /// Level templates in order (each with a TowerLevel at its root); index 0 is built.
    std::vector<Engine::TemplateRef> levels;
    std::string towerName;
    IntVector2 dimensions = IntVector2::one();
    int32_t enemyLayerMask = -1;

    int currentLevel() const { return m_CurrentLevel; }
    TowerLevel* currentTowerLevel() const { return m_CurrentTowerLevel.get(); }
    IntVector2 gridPosition() const { return m_GridPosition; }
    Placement::IPlacementArea* placementArea() const;

    bool isAtMaxLevel() const { return m_CurrentLevel + 1 >= int(levels.size()); }
    /// The cost of level 0, read from its template.
    int32_t purchaseCost() const;
    /// The current level's ghost template, read from its template.
    Engine::TemplateRef towerGhostTemplate() const;

    /// Places the tower on the area (none: where it stands) and builds level 0.
    virtual void Initialize(Placement::IPlacementArea* targetArea, IntVector2 destination);
    virtual bool UpgradeTower();
    virtual bool DowngradeTower();
    virtual bool UpgradeTowerToLevel(int level);
    /// -1 at the last level.
    int32_t GetCostForNextLevel() const;
    int32_t GetSellLevel() const { return GetSellLevel(m_CurrentLevel); }
    /// While building: every level's cost up to `level` (a full refund); otherwise the
    /// current level's sell price.
    int32_t GetSellLevel(int level) const;
    void Sell() { Remove(); }
    /// Frees its cells and destroys the tower (once).
    void Remove() override;
    void KillTower() { Kill(); }

protected:
    void OnCreate() override;
    void SetLevel(int level);
    virtual void ScaleHealth();
    virtual void OnLevelStateChanged(Level::LevelState previous, Level::LevelState current);

private:
    const TowerLevel* LevelTemplate(int level) const;

    int m_CurrentLevel = 0;
    Engine::Ref<TowerLevel> m_CurrentTowerLevel;
    IntVector2 m_GridPosition;
    Engine::Ref<Engine::Component> m_PlacementArea; // a component implementing IPlacementArea
    bool m_Removed = false;
    Engine::Event<Level::LevelState, Level::LevelState>::Subscription m_StateSubscription;
};

namespace Data {
/// The towers a level offers, in order, and by name.
class TowerLibrary : public Engine::DataAsset {
public:
    std::vector<Engine::TemplateRef> configurations;

    /// Rebuilds the by-name lookup from the list; a duplicate name is logged and skipped.
    void OnAfterLoad() override;
    bool ContainsKey(const std::string& towerName) const {
        return m_ConfigurationDictionary.contains(towerName);
    }
    Engine::TemplateRef TryGetValue(const std::string& towerName) const;

private:
    std::unordered_map<std::string, Engine::TemplateRef> m_ConfigurationDictionary;
};
} // namespace Data

} // namespace TowerDefense::Towers
