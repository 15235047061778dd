/*
 * Keeps scheduled notifications in a pending list and, once per frame, copies those whose fire
 * time has come to the delivered list. One-shot entries then leave the pending list, while
 * repeating ones stay with a later fire time. Availability is asked of the settings at each
 * Schedule; delivery does not check it again.
 */
#include "packages/mobile/LocalNotifications.h"

#include "engine/platform/Log.h"
#include "engine/time/WallClock.h"
#include "packages/mobile/MobileServices.h"

namespace Mobile {

namespace {
int64_t PeriodOf(Repeat repeat) {
    switch (repeat) {
    case Repeat::Hourly:
        return 3600;
    case Repeat::Daily:
        return 86400;
    case Repeat::Weekly:
        return 7 * 86400;
    case Repeat::None:
        break;
    }
    return 0;
}
} // namespace

bool LocalNotifications::IsInitialized() const {
    return m_services.isInitialized() && m_services.settings.notifications == Outcome::Complete;
}

uint64_t LocalNotifications::Schedule(LocalNotification notification) {
    if (!IsInitialized()) {
        Engine::Log::Warning("[MOBILE] Notifications are not available; \"" + notification.title +
                             "\" was not scheduled");
        return 0;
    }
    m_pending.push_back({m_nextId, std::move(notification)});
    return m_nextId++;
}

void LocalNotifications::DeliverDue() {
    const int64_t now = Engine::WallClock::UtcNow();
    for (size_t i = 0; i < m_pending.size();) {
        ScheduledNotification& s = m_pending[i];
        if (s.notification.fireTimeUtc > now) {
            ++i;
            continue;
        }
        // The copy is taken before the fire time moves on, so the delivered entry keeps the time
        // it was due.
        m_delivered.push_back(s);
        if (s.notification.badge > 0)
            m_badge = s.notification.badge;
        if (const int64_t period = PeriodOf(s.notification.repeat)) {
            // Delivered once however far the clock moved; the next time lies after now.
            const int64_t missed = (now - s.notification.fireTimeUtc) / period + 1;
            // Hourly, due at 1000, now 8200: missed is 7200 / 3600 + 1 = 3, so the next time is
            // 11800.
            s.notification.fireTimeUtc += missed * period;
            ++i;
        } else {
            // The index stays put because the next entry slides into this slot.
            m_pending.erase(m_pending.begin() + std::ptrdiff_t(i));
        }
    }
}

} // namespace Mobile
