#pragma once
// A reusable selection page: a list of objects, each with an unlock price and an upgrade
// asset, browsed one at a time, unlocked and upgraded with coins and chosen for play. The
// choice is kept under the page's ObjectName; unlocks under "Locked" + ObjectName + index. The
// page shows its own message window rather than the main menu's pages.
//
// Contract:
// - First frame: browses the object stored under ObjectName when that index lies in the list
//   (otherwise object 0, logged) and shows that object only; object 0 is always unlocked.
// - A refusal (too few coins, or fully upgraded) shows the message window and spends nothing.
// - Objects without an upgrade asset can be browsed, unlocked and chosen but not upgraded.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "stable/ObjectUpgrades.h"

#include <cstdint>
#include <string>
#include <vector>

struct ObjectToSelect {
    /// The object as shown on the page; active only while browsed.
    Engine::Ref<Engine::SceneObject> ObjectToSelectInGame;
    /// Display name (scene data; not shown by code).
    std::string ObjectNames;
    std::int32_t ObjectUnlockPrice = 0;
    /// A data asset; lives as long as the world.
    ObjectUpgrades* UpgradeDataAsset = nullptr;
};

class ObjectSelector : public Engine::Component {
public:
    static constexpr const char* k_MessageTitle = "Attention";
    static constexpr const char* k_NotEnoughCoinsBody = "You do not have Enough Coins";
    static constexpr const char* k_FullyUpgradedBody = "The Ability is fully upgraded";
    static constexpr const char* k_UpgradePrefix = "Upgrade  ";
    static constexpr const char* k_FullText = "FULL";

    // Scene data.
    std::vector<ObjectToSelect> Object;
    Engine::Ref<Engine::SceneObject> NotEnoughCoinsMsg;
    Engine::Ref<Engine::SceneObject> MessageWindow;
    Engine::Ref<Engine::SceneObject> UnlockPlayerBtn;
    Engine::Ref<Engine::SceneObject> PlayBtn;
    Engine::Ref<Engine::SceneObject> UpgradeBtn;
    Engine::Ref<Engine::UI::Slider> TopSpeed;
    Engine::Ref<Engine::UI::Slider> Acceleration;
    Engine::Ref<Engine::UI::Slider> Braking;
    Engine::Ref<Engine::UI::Slider> Durability;
    Engine::Ref<Engine::UI::Label> UnlockPlayerText;
    Engine::Ref<Engine::UI::Label> MessageTitle;
    Engine::Ref<Engine::UI::Label> BodyMessage;
    Engine::Ref<Engine::UI::Label> UpgradePriceText;
    /// Must not be one of the game's fixed keys ("Horses", "TopSpeed", "Quality", ...).
    std::string ObjectName;
    Engine::BoundEvent<> OnObjectUnlock;

    // Bound to the page's controls.
    void ShowNextObject();
    void ShowPreviousObject();
    void UnlockPlayer();
    void UpGradeObject();
    void SelectPlayerToPlay();

    int browsedIndex() const { return i; }

protected:
    void Start() override;

private:
    void Initialize();
    void Browse(int step);
    void ShowMessageWindow(const std::string& title, const std::string& body);
    void NotEnoughCoins();
    void FullyUpgraded();
    void Upgrade();
    void CheckMaxUpgrade(const ObjectUpgrades& asset);
    ObjectToSelect* Browsed();

    int i = 0;
};
