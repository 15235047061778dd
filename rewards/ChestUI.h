#pragma once
// The chest shop's buttons and the chest page: buy a chest for coins through the confirmation
// window, then claim its rewards one at a time, each counted up on screen with a coin sound
// per step.
//
// Contract:
// - The chest being bought or opened is "chestNumber" in the preference store; a stored or
//   passed number outside `chest` is logged and nothing happens.
// - An open chest is recorded beside it as "chestRewardOrder" (the next reward to claim, -1
//   while none is open) and is opened again on the page's start, so a chest paid for survives
//   a restart. The record is written before the price is taken from the wallet, and a reward
//   is paid before the record moves past it: a kill between the two files' writes favours the
//   player by at most one step, never charges for a chest that is not recorded.
// - PurchaseChestButtonClick(n) asks "CONFIRMATION" (BUY / Cancel). BUY with fewer coins than
//   the price shows "WARNING!" (both buttons: the shop); with enough, the chest opens and its
//   price is taken. Cancel goes back.
// - OpenChest(n) costs nothing: it shows the shut chest and the chest page and starts the
//   claims at the chest's first reward (a chest left part-way does not carry over).
//   Claiming past the last reward clears the record.
// - ClaimNextReward pays the next reward (the first three pay coins) and moves on to the one
//   after at once, then plays the opening and counts 0, 5, 10, ... up to the credits, one
//   step per frame; the claim button reacts again when the count ends. A count cut short (the
//   page's object deactivated) never pays twice: the button comes back when the object is
//   active again or a chest is opened. A claim after the last reward, or with no chest opened
//   since (the page reached without buying), pays nothing and goes to the shop.
// - While no chest is open the page shows `chestChoice` (the chests on sale) instead of
//   `openedChestView`. A chest claimed to the end leaves its page spent: going back from the
//   shop passes it by.

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "packages/tween/Tween.h"
#include "rewards/Chest.h"
#include "ui/menus/TowerDefenseMainMenu.h"

#include <cstdint>
#include <string>
#include <vector>

class ChestUI : public Engine::Component {
public:
    // Scene data.
    std::vector<Chest*> chest; // world-owned assets, by chest number
    Engine::Ref<Engine::UI::Label> rewardCoinsText;
    Engine::Ref<Engine::UI::Image> rewardCoinsImage;
    Engine::Ref<Engine::UI::Image> openChestImage;
    Engine::Ref<Engine::UI::Image> closeChestImage;
    Engine::Ref<Tweening::Tween> chestImageAnimation;
    Engine::Ref<Tweening::Tween> rewardTextAnimation;
    Engine::Ref<Engine::SceneObject> RewardSceneObject;
    Engine::Ref<Engine::ParticleSystem> OpenChestParticles;
    Engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;
    Engine::Ref<Engine::UI::Button> claimRewardButton;
    Engine::Ref<Engine::SceneObject> chestChoice;     // may be unset
    Engine::Ref<Engine::SceneObject> openedChestView; // may be unset

    /// A chest has been opened and not yet claimed to the end.
    bool isChestOpen() const { return m_chestOpen; }

    void PurchaseChestButtonClick(std::int32_t chestNumber);
    void OpenChest(std::int32_t chestNumber);
    void ClaimNextReward();
    /// The shop page.
    void CloseRewardUI();
    /// The chest page.
    void OpenRewardUI();

    /// Index of the next reward to claim.
    std::int32_t rewardArryOrder() const { return m_rewardArryOrder; }
    bool isCounting() const { return m_counter.isRunning(); }

protected:
    void Start() override;
    void OnEnable() override;

private:
    void PurchaseChestConfirmed();
    Engine::Routine counter(std::int32_t credits, std::string picture);
    void PlayCoinsSound();
    /// The chest under "chestNumber", or null (logged) when the number is outside the list.
    Chest* StoredChest() const;
    Chest* ChestAt(std::int32_t chestNumber) const;
    void ShowChestShut();
    /// The chests on sale while none is open, the opened chest otherwise.
    void ShowChoiceOrChest();
    void EndCount();
    /// Shows `opened`'s pictures, shut.
    void ShowChest(const Chest& opened);
    /// Writes the open chest's next reward, or -1, to the preferences.
    void RecordOpenChest();
    /// Opens again the chest a previous run recorded, at the reward it reached.
    void RestoreOpenChest();

    std::int32_t m_rewardArryOrder = 0;
    bool m_chestOpen = false; // opened and not yet claimed to the end
    Engine::RoutineHandle m_counter;
};
