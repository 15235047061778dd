#pragma once
// The main menu's shop page: coin and spin packs, with a pending screen over the page while a
// purchase started here is on its way.
//
// Contract:
// - Show sets the animator trigger "ShowMenu", enables the canvas (or activates the page's
//   object) and writes the coins; Hide sets "HideMenu" and undoes the switch.
// - Purchase(product) shows the pending screen only for a purchase that starts, and before
//   it starts; a store that is not ready shows the purchaser's alert and no pending screen.
// - While enabled, every outcome of a purchase (completed, failed, deferred) hides the
//   pending screen.

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "packages/mobile/Purchasing.h"
#include "ui/menus/IMainMenuPage.h"

#include <string>

class ShowShopMenu : public Engine::Component, public Core::UI::IMainMenuPage {
public:
    // Scene data; each may be left unset.
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Engine::UI::Label> currencyText;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::SceneObject> loadingInappPurchaseScreen;

    void Purchase(const std::string& Product);
    void Show() override;
    void Hide() override;
    void UpdateCurrencyTexts();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetPendingShown(bool shown);
    void SetTrigger(const char* trigger);

    Engine::Event<const Mobile::Product&>::Connection m_completed;
    Engine::Event<const Mobile::Product&, const std::string&>::Connection m_failed;
    Engine::Event<const Mobile::Product&>::Connection m_deferred;
};
