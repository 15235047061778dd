/*
 * Drives a selection page from one index, i, which browsing moves and every action uses.
 * Initialize redraws the page from the browsed object's asset and its unlock key, so actions that
 * change either call it afterwards. Unlocking and upgrading spend coins through the shared Stable
 * helpers, and a refusal opens the page's own message window. Browsed returns a pointer that the
 * methods check before use.
 */
#include "stable/ObjectSelector.h"

#include "data/PreferenceKeys.h"
#include "engine/platform/Log.h"
#include "stable/StablePageHelpers.h"

namespace {

void ShowStat(const Engine::Ref<Engine::UI::Slider>& slider, float value) {
    if (Engine::UI::Slider* s = slider.get())
        s->SetValue(value);
}

} // namespace

void ObjectSelector::Start() {
    const int count = static_cast<int>(Object.size());
    const int stored = PreferenceKeys::SelectedObject(ObjectName).Get(0);
    if (stored >= 0 && stored < count) {
        i = stored;
    } else {
        Engine::Log::Warning("[SELECTOR] Stored index " + std::to_string(stored) + " under " +
                             ObjectName + " is outside the " + std::to_string(count) +
                             " objects; showing the first");
        i = 0;
    }
    // Sets every object's visibility, not just the chosen one's, so whatever the scene left active
    // is hidden.
    for (int k = 0; k < count; ++k)
        Stable::SetShown(Object[static_cast<size_t>(k)].ObjectToSelectInGame, k == i);
    // Must come before Initialize, which reads this key to decide between the play and unlock
    // controls.
    PreferenceKeys::LockedObject(ObjectName)[0].Set(1);
    Initialize();
}

ObjectToSelect* ObjectSelector::Browsed() {
    return Stable::EntryAt(Object, i);
}

void ObjectSelector::Initialize() {
    ObjectToSelect* object = Browsed();
    if (!object)
        return;
    if (ObjectUpgrades* asset = object->UpgradeDataAsset) {
        // Called at each redraw because this is where FullyUpgraded gets set; the upgrade that
        // brings a stat to 10 is recognised by the redraw that follows it.
        asset->InitalizedStats();
        ShowStat(TopSpeed, asset->TopSpeed);
        ShowStat(Acceleration, asset->Acceleration);
        ShowStat(Braking, asset->Braking);
        ShowStat(Durability, asset->Durability);
        Stable::SetText(UpgradePriceText, k_UpgradePrefix + std::to_string(asset->UpgradePrice));
        // Has to follow the price text, which it replaces with "FULL" when nothing is left to buy.
        CheckMaxUpgrade(*asset);
    }
    Stable::SetText(UnlockPlayerText, std::to_string(object->ObjectUnlockPrice));
    const bool unlocked = PreferenceKeys::LockedObject(ObjectName)[i].Get() != 0;
    Stable::ShowOwnership(unlocked, PlayBtn, UnlockPlayerBtn, UnlockPlayerText);
    Stable::SetShown(UpgradeBtn, unlocked);
}

void ObjectSelector::CheckMaxUpgrade(const ObjectUpgrades& asset) {
    if (asset.FullyUpgraded)
        Stable::SetText(UpgradePriceText, k_FullText);
}

void ObjectSelector::Browse(int step) {
    if (Stable::Browse(Object, i, step, &ObjectToSelect::ObjectToSelectInGame))
        Initialize();
}

void ObjectSelector::ShowNextObject() {
    Browse(+1);
}
void ObjectSelector::ShowPreviousObject() {
    Browse(-1);
}

void ObjectSelector::UnlockPlayer() {
    ObjectToSelect* object = Browsed();
    if (!object)
        return;
    if (!Stable::Unlock(PreferenceKeys::LockedObject(ObjectName)[i], object->ObjectUnlockPrice,
                        nullptr)) {
        NotEnoughCoins();
        return;
    }
    // Redraws before the event fires, so listeners run against an up-to-date page.
    Initialize();
    OnObjectUnlock.Invoke();
}

void ObjectSelector::UpGradeObject() {
    Upgrade();
    // Runs after a refused upgrade too, so the log reports the asset's state and not whether the
    // purchase went through.
    if (ObjectToSelect* object = Browsed(); object && object->UpgradeDataAsset)
        Engine::Log::Info(std::string("[SELECTOR] Fully upgraded: ") +
                          (object->UpgradeDataAsset->FullyUpgraded ? "True" : "False"));
}

void ObjectSelector::Upgrade() {
    ObjectToSelect* object = Browsed();
    ObjectUpgrades* asset = object ? object->UpgradeDataAsset : nullptr;
    if (!asset) {
        Engine::Log::Warning("[SELECTOR] Object " + std::to_string(i) + " has no upgrade asset");
        return;
    }
    const std::int32_t balance = Stable::Coins();
    // Tested before the coins, so a finished object gets the "fully upgraded" message even when
    // the balance is too low.
    if (asset->FullyUpgraded) {
        FullyUpgraded();
        return;
    }
    if (balance < asset->UpgradePrice) {
        NotEnoughCoins();
        return;
    }
    // Copied before OnUpgrade doubles the asset's price: at 100 the player pays 100 and the asset
    // then asks 200.
    const std::int32_t price = asset->UpgradePrice;
    asset->OnUpgrade();
    Stable::Spend(price, nullptr);
    Initialize();
}

void ObjectSelector::ShowMessageWindow(const std::string& title, const std::string& body) {
    Stable::SetShown(MessageWindow, true);
    Stable::SetText(MessageTitle, title);
    Stable::SetText(BodyMessage, body);
}

void ObjectSelector::NotEnoughCoins() {
    ShowMessageWindow(k_MessageTitle, k_NotEnoughCoinsBody);
}

void ObjectSelector::FullyUpgraded() {
    ShowMessageWindow(k_MessageTitle, k_FullyUpgradedBody);
}

void ObjectSelector::SelectPlayerToPlay() {
    // Start reads this same key, so the page next opens on the object chosen here.
    PreferenceKeys::SelectedObject(ObjectName).Set(i);
}
