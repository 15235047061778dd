/*
 * Records and logs an alert at once, then posts the simulated button press as a delayed answer.
 */
#include "packages/mobile/NativeAlerts.h"

#include "engine/platform/Log.h"
#include "packages/mobile/MobileServices.h"

#include <algorithm>

namespace Mobile {

void NativeAlerts::ShowAlert(const std::string& title, const std::string& message,
                             std::vector<std::string> buttons) {
    if (buttons.empty())
        buttons.push_back("OK");
    Alert alert{title, message, std::move(buttons)};
    m_shown.push_back(alert);
    Engine::Log::Info("[MOBILE] Alert: " + title + ": " + message);
    const int last = int(alert.buttons.size()) - 1;
    // Settled now, so later settings changes do not affect this alert. With two buttons, a setting
    // of 5 gives 1 and -1 gives 0.
    const int choice = std::clamp(m_services.settings.alertChoice, 0, last);
    m_services.deliveries().Post(
        m_services.settings.responseSeconds,
        [this, alert = std::move(alert), choice] { onAlertClosed.Raise(alert, choice); });
}

} // namespace Mobile
