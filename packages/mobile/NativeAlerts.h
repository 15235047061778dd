#pragma once
// Simulated native alert boxes. The simulated player presses the button the settings name
// (`alertChoice`); `onAlertClosed(alert, buttonIndex)` arrives a response delay later, always
// on a later frame. Every alert shown is kept for tests and logged.

#include "engine/scene/Events.h"

#include <string>
#include <vector>

namespace Mobile {

class MobileServices;

struct Alert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

class NativeAlerts {
public:
    explicit NativeAlerts(MobileServices& services) : m_services(services) {}

    /// No buttons: a single "OK".
    void ShowAlert(const std::string& title, const std::string& message,
                   std::vector<std::string> buttons = {});

    const std::vector<Alert>& shownAlerts() const { return m_shown; }

    Engine::Event<const Alert&, int> onAlertClosed;

private:
    MobileServices& m_services;
    std::vector<Alert> m_shown;
};

} // namespace Mobile
