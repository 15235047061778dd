#pragma once
// One level of a tower: prices, health and texts (TowerLevelData, shared by every copy), and
// the behaviour as a set of affectors on the level's object and its children. A tower makes a
// live copy of the current level's template as its child.

#include "battle/health/Alignment.h"
#include "battle/towers/Affector.h"

#include "engine/scene/Component.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace TowerDefense::Towers {

class Tower;

namespace Data {
class TowerLevelData : public Engine::DataAsset {
public:
    std::string description;
    std::string upgradeDescription;
    /// The purchase price for level 0, the upgrade price otherwise.
    int32_t cost = 0;
    /// Paid back on a sale at this level outside the building phase.
    int32_t sell = 0;
    int32_t maxHealth = 0;
    int32_t startingHealth = 0;
    std::string icon;
};
} // namespace Data

class TowerLevel : public Engine::Component {
public:
    /// What the HUD shows while the tower is being placed.
    Engine::TemplateRef towerGhostTemplate;
    Engine::TemplateRef buildEffectTemplate;
    std::shared_ptr<const Data::TowerLevelData> levelData;
    int32_t mask = -1;

    int32_t cost() const { return levelData ? levelData->cost : 0; }
    int32_t sell() const { return levelData ? levelData->sell : 0; }
    int32_t maxHealth() const { return levelData ? levelData->maxHealth : 0; }
    int32_t startingHealth() const { return levelData ? levelData->startingHealth : 0; }
    std::string description() const { return levelData ? levelData->description : std::string(); }
    std::string upgradeDescription() const {
        return levelData ? levelData->upgradeDescription : std::string();
    }

    virtual void Initialize(Tower& tower, int32_t enemyMask,
                            const Core::Health::IAlignmentProvider* alignment);
    /// Switches every affector on or off.
    void SetAffectorState(bool state);
    /// Damage per second of the attack affectors whose projectile carries a Damager.
    float GetTowerDps();
    std::vector<Affectors::ITowerRadiusProvider*> GetRadiusVisualizers();
    /// Kills the tower that owns this level.
    void Kill();

    Tower* parentTower() const { return m_ParentTower.get(); }
    const std::vector<Engine::Ref<Affectors::Affector>>& affectors();

protected:
    void Start() override;

private:
    Engine::Ref<Tower> m_ParentTower;
    std::vector<Engine::Ref<Affectors::Affector>> m_Affectors;
    bool m_AffectorsFound = false;
};

} // namespace TowerDefense::Towers
