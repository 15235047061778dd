#pragma once
// The panels about towers: the information texts of a tower at a level, the panel of the
// selected tower with its upgrade and sell buttons, and the panel of the tower being built.
//
// Contract:
// - TowerInfoDisplay.Show(tower, level): name, the level's description, damage per second
//   with two decimals (live levels only), "{health}/{max}", the level number from 1,
//   "{x}, {y}", the next level's price (kept at the last level) and the sell price. Nothing for
//   a level beyond the last.
// - TowerUI follows the selection (shown for a tower, hidden for none) and hides at the end of
//   the game. While shown it stands at the tower's screen point; the sell button shows only
//   when the sale pays something; the upgrade button shows below the last level and is usable
//   only while the level's money pays for it.
// - BuildInfoUI shows the tower being built while the display is building, else hides, fading
//   in and out over `clipLength` seconds of unscaled time: Show from Hidden or Showing fades
//   in (Showing, then Shown at the end), from Hiding jumps to Shown; Hide from Shown or Showing
//   fades out (Hiding, then Hidden at the end, when its canvas goes off).

#include "battle/ui/GameUI.h"

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace TowerDefense::UI {

class TowerInfoDisplay : public Engine::Component {
public:
    // Scene data; each may be unset.
    Engine::Ref<Engine::UI::Label> towerName;
    Engine::Ref<Engine::UI::Label> description;
    Engine::Ref<Engine::UI::Label> dps;
    Engine::Ref<Engine::UI::Label> level;
    Engine::Ref<Engine::UI::Label> health;
    Engine::Ref<Engine::UI::Label> dimensions;
    Engine::Ref<Engine::UI::Label> upgradeCost;
    Engine::Ref<Engine::UI::Label> sellPrice;

    void Show(const Towers::Tower& tower) { Show(tower, tower.currentLevel()); }
    void Show(const Towers::Tower& tower, int levelOfTower);
};

class TowerUI : public Engine::Component {
public:
    // Scene data.
    Engine::Ref<Engine::UI::Label> towerName;
    Engine::Ref<Engine::UI::Label> description;
    Engine::Ref<Engine::UI::Label> upgradeDescription;
    Engine::Ref<Engine::UI::Button> sellButton;
    Engine::Ref<Engine::UI::Button> upgradeButton;
    Engine::Ref<TowerInfoDisplay> towerInfoDisplay;
    Engine::Ref<Engine::UI::RectTransform> panelRectTransform;
    Engine::Ref<Engine::UI::Canvas> canvas;
    /// Screen pixels between the tower and the panel's pivot.
    Engine::Vector2 screenOffset{0, 90};

    void Show(Towers::Tower& tower);
    void Hide();
    void UpgradeButtonClick();
    void SellButtonClick();
    bool shown() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void UpdateUpgradeButton();

    Engine::Ref<Towers::Tower> m_Tower;
    Engine::Event<>::Subscription m_Currency;
    // Where the panel was last put, and on what screen size: it is moved only when either
    // changes (placing it resolves its whole chain of rectangles).
    bool m_Placed = false;
    Engine::Vector2 m_PlacedAt;
    Engine::Vector2 m_PlacedOnScreen;
};

class BuildInfoUI : public Engine::Component {
public:
    enum class AnimationState { Hidden = 0, Showing = 1, Shown = 2, Hiding = 3 };

    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Engine::UI::CanvasGroup> fade;
    Engine::Ref<TowerInfoDisplay> towerInfoDisplay;
    float clipLength = 0.2f;

    void Show(const Towers::Tower& tower);
    void Hide();
    /// The ends of the two clips.
    void ShowEnd();
    void HideEnd();
    AnimationState state() const { return m_State; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetFade(float shown);

    AnimationState m_State = AnimationState::Hidden;
    float m_Shown = 0; // 0 hidden .. 1 shown
};

} // namespace TowerDefense::UI
