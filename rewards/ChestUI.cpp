/*
 * Sells chests and pays their rewards one claim at a time. A purchase stores the chest number and
 * asks for confirmation; the confirmed step checks the wallet, opens the chest and charges for it.
 * m_chestOpen and m_rewardArryOrder hold the progress, which RecordOpenChest saves when a chest is
 * opened, claimed from or closed, and RestoreOpenChest reads back at Start. A claim pays and
 * records first and only then starts the counter routine, which is display only, so stopping it
 * loses no coins.
 */
#include "rewards/ChestUI.h"

#include "data/GameManager.h"
#include "data/PreferenceKeys.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "rewards/GameSounds.h"
#include "rewards/WalletLabels.h"

using TowerDefense::Game::GameManager;
using TowerDefense::UI::HUD::TowerDefenseMainMenu;

namespace {
void SetShown(const Engine::Ref<Engine::UI::Image>& image, bool shown) {
    if (image)
        image->sceneObject().SetActive(shown);
}

void PlayTween(const Engine::Ref<Tweening::Tween>& tween) {
    if (tween)
        tween->Play();
}
} // namespace

void ChestUI::Start() {
    if (RewardSceneObject)
        RewardSceneObject->SetActive(false);
    ShowChestShut();
    // Runs before ShowChoiceOrChest, which picks the view from the m_chestOpen set here.
    RestoreOpenChest();
    ShowChoiceOrChest();
}

void ChestUI::RestoreOpenChest() {
    const std::int32_t order = PreferenceKeys::ChestRewardOrder.Get();
    if (order < 0)
        return;
    Chest* opened = StoredChest();
    if (!opened) {
        // The recorded chest cannot be found, so the record is dropped and the page starts with
        // none open.
        PreferenceKeys::ChestRewardOrder.Set(-1);
        return;
    }
    ShowChest(*opened);
    // Not checked against the chest's reward count: an order past the last reward makes the next
    // claim close the chest.
    m_rewardArryOrder = order;
    m_chestOpen = true;
}

void ChestUI::RecordOpenChest() {
    PreferenceKeys::ChestRewardOrder.Set(m_chestOpen ? m_rewardArryOrder : -1);
}

void ChestUI::ShowChest(const Chest& opened) {
    if (openChestImage)
        openChestImage->sprite = opened.openedChestImage;
    if (closeChestImage)
        closeChestImage->sprite = opened.closedChestImage;
    ShowChestShut();
}

void ChestUI::ShowChoiceOrChest() {
    if (chestChoice)
        chestChoice->SetActive(!m_chestOpen);
    if (openedChestView)
        openedChestView->SetActive(m_chestOpen);
}

void ChestUI::OnEnable() {
    // A count stopped with this object never gave the button back.
    EndCount();
}

Chest* ChestUI::ChestAt(std::int32_t chestNumber) const {
    // The negative test comes first because the cast would turn -1 into a huge index. An empty
    // slot in the list is refused like a number out of range.
    if (chestNumber < 0 || std::size_t(chestNumber) >= chest.size() || !chest[chestNumber]) {
        Engine::Log::Error("[CHEST] No chest number " + std::to_string(chestNumber) + " among " +
                           std::to_string(chest.size()));
        return nullptr;
    }
    return chest[std::size_t(chestNumber)];
}

Chest* ChestUI::StoredChest() const {
    return ChestAt(PreferenceKeys::ChestNumber.Get());
}

void ChestUI::ShowChestShut() {
    SetShown(openChestImage, false);
    SetShown(closeChestImage, true);
}

void ChestUI::PurchaseChestButtonClick(std::int32_t chestNumber) {
    Chest* bought = ChestAt(chestNumber);
    TowerDefenseMainMenu* menu = mainMenu.get();
    if (!bought || !menu)
        return;
    // PurchaseChestConfirmed reads the number back from the store, so it is written before the
    // window can answer.
    PreferenceKeys::ChestNumber.Set(chestNumber);
    menu->OpenModelWindow();
    Core::UI::ModelWindowScripts* window = menu->modelWindow.get();
    if (!window)
        return;
    window->OpenModelWIndowWithInstrustion(
        "CONFIRMATION",
        "Do you want to Purchase " + bought->displayName() + " Chest? with " +
            std::to_string(bought->priceToPurchaseChest) + " Gems?",
        "BUY", "Cancel");
    // The buttons are pressed after this method has returned, so the actions hold Refs and check
    // them in case the object is gone by then.
    Engine::Ref<ChestUI> self(this);
    Engine::Ref<TowerDefenseMainMenu> menuRef(menu);
    window->AddButtonActions(
        [self] {
            if (ChestUI* ui = self.get())
                ui->PurchaseChestConfirmed();
        },
        [menuRef] {
            if (TowerDefenseMainMenu* m = menuRef.get())
                m->Back();
        });
}

void ChestUI::PurchaseChestConfirmed() {
    const std::int32_t chestNumber = PreferenceKeys::ChestNumber.Get();
    Chest* bought = ChestAt(chestNumber);
    GameManager* wallet = GameManager::instance();
    TowerDefenseMainMenu* menu = mainMenu.get();
    if (!bought || !wallet || !menu)
        return;
    // A balance equal to the price is enough: 100 coins buy a chest that costs 100.
    if (wallet->GetCurrency() < bought->priceToPurchaseChest) {
        menu->OpenModelWindow();
        Core::UI::ModelWindowScripts* window = menu->modelWindow.get();
        if (!window)
            return;
        window->OpenModelWIndowWithInstrustion(
            "WARNING!", "You Do Not Have Enough Coins To Purchase " + bought->displayName(), "OK",
            "BACK");
        Engine::Ref<TowerDefenseMainMenu> menuRef(menu);
        auto toShop = [menuRef] {
            if (TowerDefenseMainMenu* m = menuRef.get())
                m->ShowShopMenu();
        };
        window->AddButtonActions(toShop, toShop);
        return;
    }
    // OpenChest records the chest; the wallet's save writes that record before the charge.
    OpenChest(chestNumber);
    wallet->SubCurrency(bought->priceToPurchaseChest);
    RefreshWalletLabels();
}

void ChestUI::OpenChest(std::int32_t chestNumber) {
    Chest* opened = ChestAt(chestNumber);
    if (!opened)
        return;
    PreferenceKeys::ChestNumber.Set(chestNumber);
    ShowChest(*opened);
    if (RewardSceneObject)
        RewardSceneObject->SetActive(false);
    // Every chest starts at its first reward, and a count left running from another chest
    // no longer holds the button.
    m_rewardArryOrder = 0;
    m_chestOpen = true;
    RecordOpenChest();
    ShowChoiceOrChest();
    // A stopped routine never reaches its own EndCount, so it is called here to hide the particles
    // and free the button.
    StopRoutine(m_counter);
    EndCount();
    if (TowerDefenseMainMenu* menu = mainMenu.get())
        menu->OpenChestPage();
}

// With four rewards, claims at k = 0, 1 and 2 pay coins, k = 3 is only counted up on screen, and
// the fifth claim closes the chest.
void ChestUI::ClaimNextReward() {
    Chest* opened = StoredChest();
    if (!opened)
        return;
    const std::int32_t k = m_rewardArryOrder;
    // Without a chest opened (the page reached from elsewhere) there is nothing to pay.
    if (!m_chestOpen || k < 0 || std::size_t(k) >= opened->rewards.size()) {
        TowerDefenseMainMenu* menu = mainMenu.get();
        // Must come before CloseRewardUI, which leaves the chest page, and before m_chestOpen is
        // cleared. A claim with no chest open does not spend the page.
        if (m_chestOpen && menu && menu->currentPage() == menu->ChestPage)
            menu->SpendCurrentPage();
        CloseRewardUI();
        m_rewardArryOrder = 0;
        m_chestOpen = false;
        RecordOpenChest();
        ShowChoiceOrChest();
        return;
    }
    const reward paid = opened->rewards[std::size_t(k)];
    if (std::size_t(k) < Chest::k_PaidRewards) {
        if (GameManager* wallet = GameManager::instance())
            wallet->AddCurrency(paid.rewardCredits);
        RefreshWalletLabels();
    }
    // The reward is paid (and saved): the next claim is the next reward, however this count
    // ends. Recorded after the payment, so a kill between the two writes pays it again rather
    // than losing it.
    m_rewardArryOrder = k + 1;
    RecordOpenChest();
    Engine::Prefs().Flush();

    // Stays off until EndCount, so the button cannot start another claim during the count.
    if (claimRewardButton)
        claimRewardButton->interactable = false;
    if (RewardSceneObject)
        RewardSceneObject->SetActive(true);
    PlayTween(chestImageAnimation);
    PlayTween(rewardTextAnimation);
    SetShown(openChestImage, true);
    SetShown(closeChestImage, false);
    if (Engine::ParticleSystem* particles = OpenChestParticles.get()) {
        // EndCount deactivates this object, so it has to be activated again before playing.
        particles->sceneObject().SetActive(true);
        particles->Play();
    }
    // Two counts running together would both write the same label.
    StopRoutine(m_counter);
    m_counter = StartRoutine(counter(paid.rewardCredits, paid.rewardNameString));
}

// The picture is taken by value because the routine outlives the caller's local reward. Credits of
// 10 show 0, 5 and 10; negative credits skip the loop and go straight to EndCount.
Engine::Routine ChestUI::counter(std::int32_t credits, std::string picture) {
    // 64 bits: stepping by 5 past the largest int would overflow.
    for (std::int64_t i = 0; i <= credits; i += 5) {
        if (rewardCoinsText)
            rewardCoinsText->text = std::to_string(i);
        if (rewardCoinsImage)
            rewardCoinsImage->sprite = picture;
        co_await Engine::WaitForSeconds(0.00001);
        PlayCoinsSound();
    }
    EndCount();
}

// Shared by a finished count, a newly opened chest and OnEnable, so it must be harmless when no
// count was running.
void ChestUI::EndCount() {
    if (OpenChestParticles)
        OpenChestParticles->sceneObject().SetActive(false);
    if (claimRewardButton)
        claimRewardButton->interactable = true;
}

void ChestUI::PlayCoinsSound() {
    PlayGameSound(&Runner::SoundManager::coin);
}

// Changes the page only; an open chest keeps its place and can be claimed from later.
void ChestUI::CloseRewardUI() {
    if (TowerDefenseMainMenu* menu = mainMenu.get())
        menu->ShowShopMenu();
}

// Unlike OpenChest, this does not reset the claims or write the record.
void ChestUI::OpenRewardUI() {
    if (TowerDefenseMainMenu* menu = mainMenu.get())
        menu->OpenChestPage();
}
