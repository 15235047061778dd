#pragma once
// The battle's read-outs: the wave number with its progress, the level's money, and the health
// left in the home bases.
//
// Contract:
// - WaveUI: its canvas stays hidden until the first wave starts; then "{n}/{total}", and every
//   frame the fill image shows the current wave's progress.
// - CurrencyUI: the level's money as a whole number, after every change; without a level
//   manager it logs "[UI] No level manager to get currency from" and shows nothing.
// - PlayerBaseHealth: the sum of every home base's health, at the start and after a hit on any
//   of them; 0 with no base.

#include "battle/health/HealthChangeInfo.h"

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <string>
#include <vector>

namespace TowerDefense::UI::HUD {

class WaveUI : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Label> display;
    Engine::Ref<Engine::UI::Image> waveFillImage;
    Engine::Ref<Engine::UI::Canvas> canvas;

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateWaveText();
    int m_TotalWaves = 0;
};

class CurrencyUI : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Label> display;
    std::string currencySymbol;

protected:
    void Start() override;

private:
    void Show();
    Engine::Event<>::Subscription m_Currency;
    std::string m_Text; // reused: a change of money writes into it, without a new string
};

class PlayerBaseHealth : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Label> display;

    /// The health shown: the sum over every home base.
    static float TotalHealth();

protected:
    void Start() override;

private:
    void Show();
    std::vector<Engine::Event<const Core::Health::HealthChangeInfo&>::Subscription> m_Bases;
};

} // namespace TowerDefense::UI::HUD
