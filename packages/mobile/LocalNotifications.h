#pragma once
// Simulated local notifications: a list of scheduled ones that the simulated device delivers
// when the injected wall clock reaches their fire time (checked once per frame), and the app
// icon's badge number.
//
// Contracts:
// - Notifications are initialised once the services are, unless the notifications outcome
//   says otherwise; Schedule is refused (0, logged) before that.
// - Fire times are UTC seconds. Delivering sets the badge to the notification's badge when it
//   has one; a repeating one moves on to its next fire time after now.
// - Ids start at 1 and are never reused.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Mobile {

class MobileServices;

enum class Repeat { None, Hourly, Daily, Weekly };

struct LocalNotification {
    std::string title;
    std::string body;
    int64_t fireTimeUtc = 0;
    Repeat repeat = Repeat::None;
    int badge = 0; // 0: leave the badge alone
    std::map<std::string, std::string> userInfo;
};

struct ScheduledNotification {
    uint64_t id;
    LocalNotification notification;
};

class LocalNotifications {
public:
    explicit LocalNotifications(MobileServices& services) : m_services(services) {}

    bool IsInitialized() const;
    /// The new notification's id, or 0 when refused.
    uint64_t Schedule(LocalNotification notification);
    void CancelAllPending() { m_pending.clear(); }
    void ClearDelivered() { m_delivered.clear(); }

    int badgeNumber() const { return m_badge; }
    void SetBadgeNumber(int badge) { m_badge = badge; }

    const std::vector<ScheduledNotification>& pending() const { return m_pending; }
    const std::vector<ScheduledNotification>& delivered() const { return m_delivered; }

    /// Once per frame, from the services: delivers what is due by the wall clock.
    void DeliverDue();

private:
    MobileServices& m_services;
    std::vector<ScheduledNotification> m_pending;
    std::vector<ScheduledNotification> m_delivered;
    uint64_t m_nextId = 1;
    int m_badge = 0;
};

} // namespace Mobile
