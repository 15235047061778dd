/*
 * Decides which input scheme is enabled. Start disables them all and enables the first; after that
 * Update looks for a scheme in use and hands over through SwitchTo. The battle's switcher adds a
 * listener on the display's state, which turns the current scheme off and on without changing
 * which one is current.
 */
#include "battle/ui/InputSchemes.h"

#include "battle/ui/GameUI.h"

namespace TowerDefense::Input {

void InputScheme::Activate(InputScheme*) {
    SetEnabled(true);
}

void InputScheme::Deactivate(InputScheme*) {
    SetEnabled(false);
}

void InputSchemeSwitcher::Start() {
    for (const Engine::Ref<InputScheme>& ref : inputSchemes)
        if (InputScheme* scheme = ref.get())
            scheme->Deactivate(nullptr);
    if (!inputSchemes.empty())
        if (InputScheme* first = inputSchemes.front().get()) {
            first->Activate(nullptr);
            m_Current = first;
        }
}

void InputSchemeSwitcher::SwitchTo(InputScheme& scheme) {
    InputScheme* old = m_Current.get();
    if (old == &scheme)
        return;
    if (old)
        old->Deactivate(&scheme);
    scheme.Activate(old);
    m_Current = scheme;
}

void InputSchemeSwitcher::Update() {
    if (!MaySwitch())
        return;
    // List order decides when several schemes are in use in one frame. If the current one is found
    // first, SwitchTo returns at once.
    for (const Engine::Ref<InputScheme>& ref : inputSchemes)
        if (InputScheme* scheme = ref.get(); scheme && scheme->InUse()) {
            SwitchTo(*scheme);
            return;
        }
}

void TowerDefenseInputSchemeSwitcher::Start() {
    InputSchemeSwitcher::Start();
    if (UI::GameUI* ui = UI::GameUI::instance())
        ui->stateChanged.Subscribe(*this, [this](UI::GameUI::State, UI::GameUI::State now) {
            // Looked up at each change, so a pause acts on the scheme current by then, not on the
            // one from the start.
            InputScheme* scheme = m_Current.get();
            if (!scheme)
                return;
            if (now == UI::GameUI::State::Paused)
                scheme->Deactivate(nullptr);
            else
                scheme->Activate(nullptr);
        });
}

bool TowerDefenseInputSchemeSwitcher::MaySwitch() const {
    const UI::GameUI* ui = UI::GameUI::instance();
    return !ui || ui->state() != UI::GameUI::State::Paused;
}

} // namespace TowerDefense::Input
