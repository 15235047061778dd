#pragma once
// The ordinary page of the main menu. Showing and hiding switch its canvas component, so the
// page's objects stay active and their hooks keep running; a page without a canvas switches
// its own scene object instead. Pages that show money carry coin and spin labels.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "ui/menus/IMainMenuPage.h"

class SimpleMainMenuPage : public Engine::Component, public Core::UI::IMainMenuPage {
public:
    // Scene data; each may be left unset.
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Engine::UI::Label> currencyText;
    Engine::Ref<Engine::UI::Label> spinsText;

    /// Enables the canvas (or activates the object) and writes the wallet's coins and spins
    /// to the labels that are set.
    void Show() override;
    /// Disables the canvas (or deactivates the object).
    void Hide() override;
    /// Writes the coins to currencyText and the spins to spinsText; pages call it after a
    /// purchase or a reward.
    void UpdateCurrencyTexts();

    /// The page's use is over until it is shown again: going back passes it by.
    void MarkSpent() { m_spent = true; }
    bool IsSpent() const override { return m_spent; }

private:
    void SetShown(bool shown);

    bool m_spent = false;
};
