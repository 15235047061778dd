/*
 * Carries one wheel spin from the button press to the payout. Start binds the button to
 * SpinTheWheel, which takes the spin, gives the wheel a callback and starts it; the callback leads
 * to OnPrize, which pays and opens the reward page. m_labelWallet ties these steps to Update: code
 * that writes the label also records the wallet's count, so Update rewrites the label only when
 * the count has changed by another route.
 */
#include "rewards/Demo.h"

#include "data/GameManager.h"
#include "engine/platform/Log.h"
#include "rewards/GameSounds.h"
#include "rewards/RewardUIWindow.h"
#include "rewards/WalletLabels.h"
#include "rewards/WeightedChanceChooser.h"

#include <charconv>

using TowerDefense::Game::GameManager;
using TowerDefense::UI::HUD::TowerDefenseMainMenu;

namespace {
// Shortest text that reads back to the same float ("12.5", not "12.500000").
std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the string is built from the range that ends at end.
    return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

std::int32_t Spins() {
    GameManager* wallet = GameManager::instance();
    return wallet ? wallet->GetSpin() : 0;
}
} // namespace

std::string Demo::PrizeLogText(const PrizeWheel::Piece& piece) {
    return " <b>Index:</b> " + std::to_string(piece.index) + "           <b>Label:</b> " +
           piece.label + "\n <b>Amount:</b> " + std::to_string(piece.amount) +
           "      <b>Chance:</b> " + FloatText(piece.chance) + "%";
}

void Demo::OnCreate() {
    if (prizeWheel)
        prizeWheel->SetChooser(WeightedChanceChooser());
}

void Demo::Start() {
    if (remainingSpinsText)
        remainingSpinsText->text = "SPINS:  " + std::to_string(Spins());
    // Recorded so that the first Update sees no change and leaves the text written above in place.
    m_labelWallet = Spins();
    if (uiSpinButton) {
        Engine::Ref<Demo> self(this);
        // The listener keeps a Ref and asks it at each press, so a press that finds no Demo does
        // nothing.
        uiSpinButton->onClick.AddListener([self] {
            if (Demo* demo = self.get())
                demo->SpinTheWheel();
        });
    }
}

void Demo::Update() {
    // Spins that came from elsewhere (a spin pack, the daily spin) are shown at once, so the
    // label never contradicts the page's spin counter; a spin's own label rule stays as it is.
    const std::int32_t spins = Spins();
    if (spins == m_labelWallet)
        return;
    m_labelWallet = spins;
    if (remainingSpinsText)
        remainingSpinsText->text = "SPINS: " + std::to_string(spins);
}

void Demo::SpinTheWheel() {
    GameManager* wallet = GameManager::instance();
    if (!wallet) {
        Engine::Log::Error("[WHEEL] No game manager: the wheel cannot take a spin");
        return;
    }
    // Kept from before the spin is taken, because the label written further down shows this older
    // count.
    const std::int32_t spins = wallet->GetSpin();
    if (spins <= 0) {
        if (remainingSpinsText)
            remainingSpinsText->text = "SPINS: " + std::to_string(wallet->GetSpin());
        m_labelWallet = wallet->GetSpin();
        ShowNoSpinsWindow();
        return;
    }
    PrizeWheel::Wheel* wheel = prizeWheel.get();
    if (!wheel || wheel->pieces.empty() || wheel->isSpinning()) {
        // Taking the spin now would lose it: the wheel would never report a prize.
        Engine::Log::Warning("[WHEEL] The prize wheel cannot start a spin");
        return;
    }
    // The checks that can refuse a spin come before this line, so a refused press costs nothing.
    wallet->SubSpinCurrency(1);
    OnSpinStart.Invoke();
    SetSpinButton(false, "Spinning");
    if (remainingSpinsText)
        remainingSpinsText->text = "SPINS: " + std::to_string(spins);
    // Takes the count after the spin, not the one on the label. With 3 spins the label reads
    // "SPINS: 3" while this holds 2, the same as the wallet, so Update does not overwrite the
    // label.
    m_labelWallet = wallet->GetSpin();
    Engine::Ref<Demo> self(this);
    // Set before Spin, so the receiver is in place by the time the wheel reports its piece.
    wheel->SetSpinEndCallback([self](const PrizeWheel::Piece& piece) {
        if (Demo* demo = self.get())
            demo->OnPrize(piece);
    });
    wheel->Spin();
}

void Demo::ShowNoSpinsWindow() {
    TowerDefenseMainMenu* menu = mainMenu.get();
    if (!menu)
        return;
    menu->OpenModelWindow();
    Core::UI::ModelWindowScripts* window = menu->modelWindow.get();
    if (!window)
        return;
    window->OpenModelWIndowWithInstrustion(k_NoSpinsTitle, k_NoSpinsBody, "SHOP", "BACK");
    Engine::Ref<TowerDefenseMainMenu> menuRef(menu);
    // The actions follow the order of the captions above: first SHOP, then BACK.
    window->AddButtonActions(
        [menuRef] {
            if (TowerDefenseMainMenu* m = menuRef.get())
                m->ShowShopMenu();
        },
        [menuRef] {
            if (TowerDefenseMainMenu* m = menuRef.get())
                m->Back();
        });
}

void Demo::SetSpinButton(bool reacting, const char* caption) {
    if (uiSpinButton)
        uiSpinButton->interactable = reacting;
    if (uiSpinButtonText)
        uiSpinButtonText->text = caption;
}

void Demo::OnPrize(const PrizeWheel::Piece& piece) {
    Engine::Log::Info(PrizeLogText(piece));
    // The button is released before OnSpinEnd runs, so listeners of that event find it already
    // usable.
    SetSpinButton(true, "Spin");
    OnSpinEnd.Invoke();
    PlayGameSound(&Runner::SoundManager::rewarded);

    TowerDefenseMainMenu* menu = mainMenu.get();
    RewardUIWindow* page = menu ? RewardUIWindow::Of(*menu) : nullptr;
    if (menu)
        menu->OpenRewardPage();
    if (page) {
        page->SetTitle("Reward");
        page->SetRewardText("You have got " + std::to_string(piece.amount) + "Coins ");
        page->SetClaimCaption("Calim Reward");
    }
    // Kept outside the page checks: the coins are paid even when there is no menu or reward page
    // to announce them.
    if (GameManager* wallet = GameManager::instance())
        wallet->AddCurrency(piece.amount);
    if (page) {
        page->SetRewardPicture(piece.icon);
        Engine::Ref<TowerDefenseMainMenu> menuRef(menu);
        page->SetClaimAction([menuRef] {
            if (TowerDefenseMainMenu* m = menuRef.get())
                m->Back();
        });
    }
    // Comes after the payment, since labels rewritten earlier would show the old balance.
    RefreshWalletLabels();
}
