/*
 * Update opens the question on the back key, and the alert's closing event answers it; m_asking
 * links the two and blocks a second question meanwhile.
 */
#include "runner/AndroidBackButtonHandler.h"

#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "packages/mobile/MobileServices.h"

namespace Runner {

namespace {
// "Stay" first: a choice made without looking keeps the player in the game.
constexpr int k_StayButton = 0;
constexpr int k_LeaveButton = 1;
} // namespace

void AndroidBackButtonHandler::OnEnable() {
    m_Closed = Mobile::MobileServices::instance().alerts().onAlertClosed.Subscribe(
        [this](const Mobile::Alert& alert, int button) {
            // The event reports other alerts too, so the answer is recognised by its title.
            if (!m_asking || alert.title != title)
                return;
            m_asking = false;
            if (button == k_LeaveButton)
                Engine::Application::Quit();
        });
}

void AndroidBackButtonHandler::OnDisable() {
    m_Closed.Reset();
    // No answer is heard while disabled, so a flag left set would block the back key after
    // enabling again.
    m_asking = false;
}

void AndroidBackButtonHandler::Update() {
    if (m_asking || !Engine::Input::backKeyDown())
        return;
    m_asking = true;
    std::vector<std::string> buttons(2);
    buttons[k_StayButton] = noButton;
    buttons[k_LeaveButton] = yesButton;
    Mobile::MobileServices::instance().alerts().ShowAlert(title, message, std::move(buttons));
}

} // namespace Runner
