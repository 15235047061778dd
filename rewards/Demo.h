#pragma once
// The prize wheel page: spins the wheel with one spin from the wallet and pays the winning
// piece's coins, announcing them on the reward page.
//
// Contract:
// - Created: installs the game's weighted pick (WeightedChanceChooser) on the wheel.
// - First frame: the spins label reads "SPINS:  " and the spins; the spin button runs
//   SpinTheWheel.
// - SpinTheWheel with no spins opens the "0 Spins Left" window (SHOP: the shop page, BACK:
//   back); nothing is spent. With spins: one is spent, OnSpinStart runs, the button stops
//   reacting and reads "Spinning", the label shows the spins from before, and the wheel spins.
//   Without a wheel that can start a spin (none, no pieces, already turning) it is logged and
//   nothing is spent.
// - When the wheel stops (exactly once per spin): the prize line is logged, the button reacts
//   again and reads "Spin", OnSpinEnd runs, the reward sound plays, the reward page opens
//   with the prize, the coins are paid at once (before the claim) and the balances are
//   rewritten. The claim button then goes back.
// - Spins that reach the wallet any other way (a spin pack, the daily spin) rewrite the label
//   as "SPINS: " and the new count on the next frame.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "packages/prizewheel/PrizeWheel.h"
#include "ui/menus/TowerDefenseMainMenu.h"

#include <cstdint>
#include <string>

class Demo : public Engine::Component {
public:
    static constexpr const char* k_NoSpinsTitle = "0 Spins Left";
    static constexpr const char* k_NoSpinsBody =
        "You do not have any spin left shop and spin the wheel";

    // Scene data.
    Engine::Ref<Engine::UI::Button> uiSpinButton;
    Engine::Ref<Engine::UI::Label> uiSpinButtonText;
    Engine::Ref<Engine::UI::Label> remainingSpinsText;
    Engine::Ref<PrizeWheel::Wheel> prizeWheel;
    Engine::BoundEvent<> OnSpinStart;
    Engine::BoundEvent<> OnSpinEnd;
    Engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;

    void SpinTheWheel();

    /// The prize line of the log for a winning piece.
    static std::string PrizeLogText(const PrizeWheel::Piece& piece);

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;

private:
    void OnPrize(const PrizeWheel::Piece& piece);
    void ShowNoSpinsWindow();
    void SetSpinButton(bool reacting, const char* caption);

    std::int32_t m_labelWallet = 0; // the wallet's spins when the label was last written
};
