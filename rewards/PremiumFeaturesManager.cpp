/*
 * Sets up the mobile services on creation and renews the reminder. The old notifications are
 * cancelled before ScheduleLocalNotification runs; the other way round, the reminder just booked
 * would be cancelled too.
 */
#include "rewards/PremiumFeaturesManager.h"

#include "engine/time/WallClock.h"
#include "packages/mobile/MobileServices.h"

void PremiumFeaturesManager::OnCreate() {
    PersistentSingleton::OnCreate();
    Mobile::MobileServices& services = Mobile::MobileServices::instance();
    if (enablePremiumFeatures)
        services.Initialize();
    services.tracking().RequestTrackingAuthorization();
    services.notifications().CancelAllPending();
    services.notifications().ClearDelivered();
    ScheduleLocalNotification();
}

void PremiumFeaturesManager::ScheduleLocalNotification() {
    Mobile::LocalNotifications& notifications = Mobile::MobileServices::instance().notifications();
    // Without initialised notifications no reminder is booked, and this class does not try again
    // later.
    if (!notifications.IsInitialized())
        return;
    Mobile::LocalNotification reminder;
    reminder.title = k_ReminderTitle;
    reminder.body = k_ReminderBody;
    // An instant a day on, so a change of the local clock's offset cannot move it.
    reminder.fireTimeUtc = Engine::WallClock::UtcNow() + k_ReminderDelaySeconds;
    reminder.userInfo["newUpdate"] = "true";
    // Counts on from the present badge: at 2 the reminder carries 3.
    reminder.badge = notifications.badgeNumber() + 1;
    notifications.Schedule(std::move(reminder));
}
